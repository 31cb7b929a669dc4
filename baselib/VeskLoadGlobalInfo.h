// VeskLoadGlobalInfo: the files around the login and the personal settings: the saved login
// ("AccInfo", kept only in the per-user protected form), the special personal folder
// ("Broker.ini", "APCPath.ini"), the backup of the personal settings at exit (zip uploaded by
// FTP, or a copy in a network folder) and the server list files. Free functions for the UI
// thread; the backup's message boxes are modal.
#pragma once

#include <deque>
#include <map>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct SServersInfo {
  CString strName;
  CString strPSC;
  CString strTAQuery;
  CString strOCPush;
  CString strAPGW;
  CString strUpdate;
  CString strWeb;
};

namespace VeskLoadGlobalInfo {

// Where the saved login "AccInfo" is kept: this user's template folder of the program, known
// before the login (the private template folder is named by the login itself).
CString GetAPIdPwdFilePath();
// 1 when "AccInfo" exists and reads as settings; the outputs are set only when its section
// "Calvenor" has keys. A file in an old unprotected form is rewritten protected. 0 when there is
// none; -1 when it could not be read (not a file, beyond its bound, empty, cut, another home's,
// its key refused): it is then renamed aside, `setAside` its new name.
int LoadAPIdPwd(CString& account, CString& password, CString* setAside = nullptr);
// 1 when written (protected); 0 when the protection or the write failed (nothing is written then).
int SaveAPIdPwd(const CString& account, const CString& password);
int DeleteAPIdPwdFile();
// Decodes the source's Base64 text lines into the target (created or emptied).
int LoadFileDecode(const char* sourcePath, const char* targetPath);
int LoadSpecialPersonalDir(CString& folder, int& fromBroker);
int IsDirectory(const char* path);
int CopyFolder(const char* source, const char* target);
int DirectoryOperate(CString sourcePattern, CString targetPattern, unsigned int depth);
// 1 only when the archive was made and the server took it.
int UpLoadUserSetting();
int UpCopyUserSetting();
int LoadBalanceInfo(std::map<CString, CString>& servers, std::map<CString, CString>& pushes);
int LoadGroupServersInfo(std::deque<SServersInfo>& groups);
int LoadCopartnershipAlertCheckURL(const char* address, int& answer);

// The backup's local archive path, remote name and network-folder target for a backup type
// (0 to 3); FALSE for another type.
BOOL MakeBackupNames(int backType, const CString& privateFolder, const CString& netFolder, const CString& user,
                     const CString& ip, const CString& mac, CString& archivePath, CString& remoteName,
                     CString& netTarget);

}  // namespace VeskLoadGlobalInfo
