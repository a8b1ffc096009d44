#pragma once
// The machine-wide settings of the program (HKLM Software\Norvale\Ilvanter):
// the support server and the public key that signs what it serves, both
// written by the installation from the values its set was built with.
#include <cstdint>
#include <string>

namespace ilvanter {

struct ServerAddress {
    std::string host;
    uint16_t port = 80;
};

constexpr const char* kSettingsKey = "Software\\Norvale\\Ilvanter";

// "Server": host[:port]; empty when unset.
std::string ServerSetting();
// Splits host[:port]; a port that is not a number from 1 to 65535 leaves 80.
ServerAddress ParseServer(const std::string& setting);
// "PublicKey": an Ed25519 public key in PEM, or the one line of its body
// (as an installation writes it), given back in PEM; empty when unset.
std::string PublicKeySetting();

}  // namespace ilvanter
