#pragma once
#include <string>

// The folder of the running executable (its real path, so a program started through PATH or a
// link finds its Info folder). Tests may point it elsewhere.
std::string GetProgramFolder();
void SetProgramFolder(const std::string& folder);

// A path below the program folder given in the stored form ("info\contam.dat", "/Info/langs.txt"):
// '\' counts as a separator and the first component "info" names the Info folder.
std::string ProgramFilePath(const std::string& relative);
