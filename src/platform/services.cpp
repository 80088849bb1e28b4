/*
 * Scopes copy the shared set and put it back on destruction, so nested ones must end in reverse
 * order.
 */
#include "platform/services.h"

namespace Platform {

Services& Services::Get() {
  static Services services;
  return services;
}

ServicesScope::ServicesScope(const Services& services) : previous_(Services::Get()) { Services::Get() = services; }

ServicesScope::~ServicesScope() { Services::Get() = previous_; }

}  // namespace Platform
