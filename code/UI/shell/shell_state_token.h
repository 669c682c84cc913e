#pragma once
// Names from the service (user names, server addresses) made safe as an ini group or a
// file name: ordinary names stay as they are.
#include <QString>
#include <string>

namespace ShellState {

// Escapes "%", path and group separators, characters not allowed in file names, control
// characters and the second dot of every "..", each byte as "%XX".
QString Token(const QString& name);
// The per-login group of the client's "config.ini": server and user joined by "_".
QString LoginGroup(const std::string& server, const std::string& user);

} // namespace ShellState
