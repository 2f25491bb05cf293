#pragma once
// Installs, through the vaccination window's openers, the suggested-vaccines window
// (cmdVerVac) and the copy-applications window for the loaded person (cmdCopiarDpts).
namespace vk {

void instalarSugeridasYCopia();

}  // namespace vk
