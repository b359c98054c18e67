#pragma once
// The version resource of the program file: its FileVersion string is compiled in and read
// through the same calls that read a version block from a file.
#include <string>
#include <vector>

#include "platform/WinTypes.h"

DWORD GetFileVersionInfoSizeA(const char* fileName, DWORD* handle);
BOOL GetFileVersionInfoA(const char* fileName, DWORD handle, DWORD size, void* data);
// Queries "\StringFileInfo\<block>\<name>" in a block got from GetFileVersionInfoA.
BOOL VerQueryValueA(const void* block, const char* subBlock, void** buffer, UINT* length);

// The module name of the program as the class library keeps it: no folder, no extension.
std::string ProgramModuleName();

// The program's own version strings: block, name, value (tests may replace them; an empty
// list means the program file has no version block).
struct VersionString {
    std::string block;
    std::string name;
    std::string value;
};
void SetVersionResource(std::vector<VersionString> strings);
void RestoreVersionResource();
