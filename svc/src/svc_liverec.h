#pragma once
// Internal parts of the live-recording family.

namespace svc {
namespace liverec {

// Ends every running local recording without saving it (clean-up and test reset).
void stopAll();

} // namespace liverec
} // namespace svc
