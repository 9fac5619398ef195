#pragma once
// The customers: six low-poly people made here (body, head, hair, clothes in their own
// colours), each walking with "Walk1" and standing with "Waiting", carrying a rolled rug
// under the arm whose outside shows that rug's dirty picture. Templates "Shop/Customer0"
// to "Shop/Customer5".

#include <string>
#include <vector>

namespace rw {
class World;
}

namespace content {
void RegisterCustomerFigures(rw::World& world);
const std::vector<std::string>& CustomerFigureNames();
}  // namespace content
