#pragma once
// The customer queue's template "Shop/CustomerManager": the queue with its line places,
// spawn positions, exit point and its two camera positions (the queue seen from the
// shop floor, and the customer at the counter).

namespace rw {
class World;
}

namespace content {
inline constexpr const char* CustomerQueueTemplate = "Shop/CustomerManager";
void RegisterCustomerQueue(rw::World& world);
}  // namespace content
