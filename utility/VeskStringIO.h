// Line-oriented text on the serialisation archive (CArchive) and on buffered text files
// (CStdioFile), in an 8-bit (A) and a UTF-16 (W) form. On an archive LF ends a line and CR ends
// it too, taking the next character with it; on a text file the stream's mode decides (text
// mode has already turned CR LF into LF). Nothing here writes a length, a terminator or a
// byte-order mark. Stateless; the caller's archive or file decides the thread.
#pragma once

#include <cstdint>

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CArchive;
class CStdioFile;

namespace VeskUtility {

// maximum read as a signed number: negative keeps the line end and its magnitude is the limit.
// The buffer holds limit + 1 characters. Null at the end of the archive when nothing was read.
// A storing archive raises CArchiveException(writeOnly).
char* ArchiveReadStringA(CArchive& archive, char* buffer, uint32_t maximum);
// The whole line without its end; FALSE at the end of the archive.
BOOL ArchiveReadStringA(CArchive& archive, CString& text);
WCHAR* ArchiveReadStringW(CArchive& archive, WCHAR* buffer, uint32_t maximum);
BOOL ArchiveReadStringW(CArchive& archive, CStringW& text);
void ArchiveWriteStringA(CArchive& archive, const char* text);
void ArchiveWriteStringW(CArchive& archive, const WCHAR* text);

// At most size - 1 characters with the LF kept; null at the end of the file. A null buffer
// raises CInvalidArgException, a read error CFileException.
char* StdioFileReadStringA(CStdioFile& file, char* buffer, uint32_t size);
// The line without its LF; TRUE also for an empty line, FALSE at the end of the file.
BOOL StdioFileReadStringA(CStdioFile& file, CString& text);
// 16-bit little-endian units; in text mode a CR unit before the LF unit is dropped.
WCHAR* StdioFileReadStringW(CStdioFile& file, WCHAR* buffer, uint32_t size);
BOOL StdioFileReadStringW(CStdioFile& file, CStringW& text);
// A null text raises CInvalidArgException, a failed write CFileException(diskFull). In text
// mode every LF reaches the file as CR LF (for W: as the units CR LF).
void StdioFileWriteStringA(CStdioFile& file, const char* text);
void StdioFileWriteStringW(CStdioFile& file, const WCHAR* text);

}  // namespace VeskUtility
