// How many cores the process may run on, for the threads that share out a
// long piece of work.
#pragma once

namespace platform {

// The cores this process may run on, which may be fewer than the machine's
// (taskset, a container's share) where the system tells a process its own
// share; elsewhere the cores online. At least 1.
unsigned UsableCores();

}  // namespace platform
