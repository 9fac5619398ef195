#pragma once
// The key a client's limits are counted under: an IPv4 address as it stands (an IPv4-mapped
// IPv6 address as its IPv4 form), an IPv6 address by its /64 prefix, since one subscriber
// usually holds a whole /64 and could otherwise pick a fresh address per connection.

#include <boost/asio/ip/address.hpp>

#include <string>

namespace rws {

std::string AddressGroup(const boost::asio::ip::address& address);

}  // namespace rws
