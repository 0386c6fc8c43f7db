// The signals the terminal host acts on. Handlers only note a signal and
// wake the program through a pipe; the program acts on it in its waits, out
// of the handler. A crash, or an end signal that comes while another is still
// being acted on, gives the terminal back at once from the handler itself.
#pragma once

namespace terminal {

// An async-signal-safe way to give the terminal back, for the handlers.
using EmergencyRestore = void (*)();

// False when the pipe cannot be made.
bool signals_open();
// Leaves alone any signal that was ignored or handled when the program started.
void signals_install(EmergencyRestore restore);
// The actions the program started with.
void signals_restore();
// Readable once a signal has been noted.
int signals_event_fd();
// Empties the pipe; the notes themselves stay until taken.
void signals_drain();
bool signals_pending();
// The end signal noted (it stays noted), or 0.
int signals_end_signal();
bool signals_take_resize();
bool signals_take_suspend();
bool signals_suspend_noted();  // noted and not yet taken
bool signals_take_continue();
// Stops the program as the terminal's suspend key does, until it is continued.
void signals_stop_here();

}  // namespace terminal
