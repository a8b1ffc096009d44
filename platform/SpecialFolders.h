#pragma once
// Places the platform layer keeps things in. With the environment variable
// NORVALE_ROOT set, every one of them lies below that folder (tests always set
// it); otherwise they follow the XDG conventions. Folders are created on first
// use. Paths are native UTF-8 and carry no closing '/'.
#include <string>

namespace platform {

// The value of NORVALE_ROOT, empty when it is not set.
std::string NorvaleRoot();

// Machine-wide settings files of the programs (the XDG data folder); empty
// when it cannot be had.
std::string CommonAppDataFolder();

// Per-user private temporary folder: mode 0700, owned by the user.
std::string PrivateTempFolder();

// Per-user runtime folder for lock files of named mutexes: mode 0700.
std::string RuntimeFolder();

// Per-user settings (the registry stores of HKCU and HKU).
std::string ProfileFolder();

// Machine-wide store (the registry stores of HKLM and HKCR): the system's
// (/var/lib/norvale) for an administrator or a program someone else owns,
// else a store of the user's own below the XDG data folder, so that a
// per-user installation keeps its settings where it can write them.
std::string MachineFolder();

// The folder of the running executable.
std::string ProgramFolder();

// The full path of the running executable.
std::string ProgramPath();

std::string ComputerName();
std::string UserName();

// Where an installation puts things: for the running user only, or for every
// user of the machine (run as root). These folders are not created here: the
// installer records each folder it creates, so that a removal takes it away.
enum class InstallScope { PerUser, SystemWide };

// The installer and the remover use the machine store of the installation
// they make or remove, whoever owns their own program file.
void SetMachineScope(InstallScope scope);

// The folder that holds installed programs: the XDG data folder, or /opt.
std::string ProgramFilesFolder(InstallScope scope);
// Shared data of the desktop: the XDG data folder, or /usr/local/share.
std::string DesktopDataFolder(InstallScope scope);
// Fonts, launchers, MIME packages and icons below that folder.
std::string FontsFolder(InstallScope scope);
std::string ApplicationsFolder(InstallScope scope);
std::string MimeFolder(InstallScope scope);
std::string IconsFolder(InstallScope scope);
// The user's documents and desktop folders as the desktop's settings name
// them (~/.config/user-dirs.dirs, through xdg-user-dir), else ~/Documents
// and ~/Desktop. Not created here.
std::string DocumentsFolder();
std::string DesktopFolder();

// Creates the folder and its missing parents; newly created folders get the
// given mode (masked by the umask). True when the folder exists afterwards.
bool MakeFolders(const std::string& path, unsigned mode = 0777);

}  // namespace platform
