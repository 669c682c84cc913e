#pragma once
#include <QByteArray>
#include <QString>

namespace svc {
// Salted slow hash of a user password (Argon2id); verify against a stored hash.
QByteArray hashPassword(const QString& plain);
bool verifyPassword(const QByteArray& hash, const QString& plain);
// A hash of a random password at the current cost: unknown names are checked against it so
// that they cost as much as known ones.
QByteArray dummyPasswordHash();
// Test control: the lowest hash cost (tests seed many users).
void setFastPasswordHash(bool fast);
// Recoverable secrets, encrypted with the per-installation key ("enc1:" + base64).
QString encryptSecret(const QString& plain);
QString decryptSecret(const QString& cipher);
// The same, an empty text encrypted too; false when the text is no secret of this installation.
QString encryptSecretAlways(const QString& plain);
bool decryptSecret(const QString& cipher, QString& plain);
// A random password of printable characters.
QString randomPassword(int length);
// Forgets the loaded key (the data folder changed).
void resetSecretKey();
} // namespace svc
