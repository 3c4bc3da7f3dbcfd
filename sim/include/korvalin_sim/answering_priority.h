// Real electronics answer in their own time, whatever else the host computer is doing. The
// simulator's answering thread asks the scheduler for the same, where the system allows it, so
// that a busy host does not make the electronics look slow or deaf.
#pragma once

namespace korvalin::sim {

// For the calling thread: the lowest real-time priority, or failing that a better nice value;
// without the right to either it stays as it is. Never fails.
void AnswerPromptly();

}  // namespace korvalin::sim
