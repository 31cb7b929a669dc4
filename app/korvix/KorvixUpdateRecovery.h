// An update that was cut short leaves its record "<installation>.apply" beside the installation:
// the steps it had begun (folders made, files put in place of kept ones, new files), with the
// replaced files kept in "<installation>.old". The updater puts such an installation back at its
// next run; the program does the same at its start, before it reads any of its files, so it never
// runs on a tree that is half old and half new. UI thread, at the start only.
#pragma once

#include <string>

enum class KorvixUpdateRecovery { kNothing, kUndone, kFailed };

// Undoes the recorded steps in reverse (kept files back, new files and made folders gone), then
// drops the kept files and the record. kFailed (with why in `error`) leaves the record, so a later
// run tries again.
KorvixUpdateRecovery KorvixUndoInterruptedUpdate(const std::string& installation, std::string& error);

// The program to start again once an update is undone: the installation's own file of the name
// this process runs under. The process itself may run from the new file, which the undoing
// unlinked ("<path> (deleted)" is what the system then names it).
std::string KorvixProgramToRestart(const std::string& installation, const std::string& runningProgram);
