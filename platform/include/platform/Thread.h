// Threads under the Windows names. A thread handle is waitable and becomes signalled when the
// thread's function returns; GetExitCodeThread gives STILL_ACTIVE until then and the returned
// value afterwards.
//
// No thread is ever killed or suspended from outside (on Linux that would leave locks held and
// memory half-written). Instead every thread has a cooperative stop: another thread requests it
// (Platform::RequestThreadStop) and the thread itself checks Platform::IsThreadStopRequested()
// or waits on its stop event alongside its other work. TerminateThread is that request plus a
// bounded wait. A thread created suspended may be started once by ResumeThread; a running thread
// cannot be suspended.
#pragma once

#include "platform/Handle.h"
#include "platform/WinTypes.h"

typedef DWORD (*LPTHREAD_START_ROUTINE)(LPVOID parameter);
typedef LPTHREAD_START_ROUTINE PTHREAD_START_ROUTINE;

#define CREATE_SUSPENDED 0x00000004u
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000u
#define STILL_ACTIVE 259u

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

// Starts `start(param)` on a new thread. stackSize 0 means the default. flags: 0 or
// CREATE_SUSPENDED. The thread id (also in `threadId` when given) is the system's thread id.
// Returns null with the last error set when the thread cannot be made.
HANDLE CreateThread(void* security, SIZE_T stackSize, DWORD (*start)(LPVOID), LPVOID param, DWORD flags,
                    LPDWORD threadId);
// Starts a thread created suspended: returns 1 the first time, 0 for a thread already running,
// (DWORD)-1 with ERROR_INVALID_HANDLE for a handle that is not a thread of this layer.
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetCurrentThreadId();
// A pseudo handle meaning "the calling thread"; needs no closing.
HANDLE GetCurrentThread();
DWORD GetThreadId(HANDLE thread);
// Priorities are recorded but do not change scheduling (an ordinary user cannot raise them).
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
// Gives up the rest of the time slice.
BOOL SwitchToThread();

// The Windows call forcibly ends a thread. Here it asks the thread to stop (as
// Platform::RequestThreadStop) and waits up to Platform::TerminateWaitMs for it to end: TRUE when
// it ended (its own exit code stands), FALSE with ERROR_TIMEOUT when it is still running; the
// thread is then left to run on, and its handle still reports STILL_ACTIVE.
BOOL TerminateThread(HANDLE thread, DWORD exitCode);

namespace Platform {

constexpr DWORD TerminateWaitMs = 5000;

// Asks the thread to stop: sets its stop event. FALSE for a handle that is not a thread.
BOOL RequestThreadStop(HANDLE thread);
// For the calling thread: has a stop been requested?
bool IsThreadStopRequested();
// The calling thread's stop event (manual reset, set by RequestThreadStop), for waiting on it
// together with other objects. Owned by the thread; do not close it.
HANDLE GetThreadStopEvent();
// Asks the thread to stop and waits up to `milliseconds` for it to end; true when it ended.
bool StopThread(HANDLE thread, DWORD milliseconds);
// Names the calling thread for debuggers and `top` (first 15 bytes are kept by the system).
void SetCurrentThreadName(const char* name);

}  // namespace Platform
