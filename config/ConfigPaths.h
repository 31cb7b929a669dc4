// Where the configuration lives: the installation's public tree and the user's private tree,
// and the builders of file paths in them. Set once on the UI thread during start-up, then only
// read (from any thread). Paths are joined with "/" (the layer takes either separator).
#pragma once

#include <cstdint>

#include "platform/Collections.h"
#include "platform/CString.h"

namespace VeskConfig {

// Fixed to int: a number outside the list is still a value of the type, which
// SetPrivateConfigType refuses, not undefined behaviour.
enum EConfigPathType : int {
  CONFIG_PATH_NONE = 0,
  CONFIG_PATH_PUBLIC = 1,     // public configuration folder / MAC / login identifier
  CONFIG_PATH_DOCUMENTS = 2,  // documents folder / product folder name / login identifier
  CONFIG_PATH_SPECIFIED = 3,  // a chosen folder [/ product folder name] / login identifier
};

BOOL SetPublicDir(const char* folder);
BOOL SetPrivateMAC(const char* mac);
BOOL SetPrivateLoginID(const char* loginId);
BOOL SetProductFolderName(const char* name);
BOOL SetPrivateConfigType(EConfigPathType type, const CString& folder, BOOL loginIdOnly);
BOOL IsPrivateDirPathReady();
// Forgets every folder and name set, back to their start values. The program sets them once at
// start-up; test programs that run many cases in one process call it between cases.
void ResetConfigPaths();

const char* GetPublicDir();
int GetPublicDirLength();
const char* GetPublicConfigDir();
int GetPublicConfigDirLength();
const char* GetPublicImageDir();
int GetPublicImageDirLength();
const char* GetPublicSoundDir();
int GetPublicSoundDirLength();
const char* GetPublicModuleDir();
int GetPublicModuleDirLength();
const char* GetPublicTemplateDir();
int GetPublicTemplateDirLength();
const char* GetPrivateDir();
int GetPrivateDirLength();
const char* GetPrivateConfigDir();
int GetPrivateConfigDirLength();
const char* GetPrivateMAC();
int GetPrivateMACLength();
const char* GetPrivateLoginID();
int GetPrivateLoginIDLength();
const char* GetPrivateTemplateDir();
int GetPrivateTemplateDirLength();
const char* GetPrivateLogDir();
int GetPrivateLogDirLength();
EConfigPathType GetPrivateConfigType();

const char* GetPublicConfigFolderName();
const char* GetPublicModuleFolderName();
const char* GetPublicTemplateFolderName();
const char* GetPrivateTemplateFolderName();
const char* GetProductFolderName();

// Four families of builders, one base folder each, four forms each: (name, buffer, size) ->
// length written (0 on failure; a long path is cut to size - 1); (out, name); (out, parts);
// (out, part1..part4 with nulls for unused parts).
unsigned long GetPublicConfigFilePath(const char* name, char* buffer, unsigned long size);
BOOL GetPublicConfigFilePath(CString& out, const char* name);
BOOL GetPublicConfigFilePath(CString& out, const CStringArray& parts);
BOOL GetPublicConfigFilePath(CString& out, const char* p1, const char* p2, const char* p3, const char* p4);
unsigned long GetPrivateConfigFilePath(const char* name, char* buffer, unsigned long size);
BOOL GetPrivateConfigFilePath(CString& out, const char* name);
BOOL GetPrivateConfigFilePath(CString& out, const CStringArray& parts);
BOOL GetPrivateConfigFilePath(CString& out, const char* p1, const char* p2, const char* p3, const char* p4);
unsigned long GetPublicTemplateFilePath(const char* name, char* buffer, unsigned long size);
BOOL GetPublicTemplateFilePath(CString& out, const char* name);
BOOL GetPublicTemplateFilePath(CString& out, const CStringArray& parts);
BOOL GetPublicTemplateFilePath(CString& out, const char* p1, const char* p2, const char* p3, const char* p4);
unsigned long GetPrivateTemplateFilePath(const char* name, char* buffer, unsigned long size);
BOOL GetPrivateTemplateFilePath(CString& out, const char* name);
BOOL GetPrivateTemplateFilePath(CString& out, const CStringArray& parts);
BOOL GetPrivateTemplateFilePath(CString& out, const char* p1, const char* p2, const char* p3, const char* p4);

// Creates the folder with its parents: S_OK, or HRESULT_FROM_WIN32 of the error (an existing
// folder is ERROR_ALREADY_EXISTS); a null path is HRESULT_FROM_WIN32(ERROR_BAD_ARGUMENTS).
HRESULT CreateDirectoryParents(const char* path, void* securityAttributes);
HRESULT CreateDirectoryParentsWithoutFileSpec(const char* path, void* securityAttributes);
// True when the path lies on a local, non-removable disk (not a network share or a removable
// device).
BOOL PathIsFixedDrive(const char* path, int length);
BOOL UrlPathToPath(CString& path);
BOOL PathToUrlPath(CString& path);
BOOL PathToAbsolutePath(CString& path, const char* baseFolder);
BOOL GetInstanceModuleName(HINSTANCE instance, CString& name);
// Deletes the files of `folder` matching `pattern` ("Prefix_*.log") last written more than
// `maxAgeSeconds` before now (the platform clock; both sides UTC). Folders are left alone.
void DeleteFilesOlderThan(const char* folder, const char* pattern, int64_t maxAgeSeconds);

}  // namespace VeskConfig
