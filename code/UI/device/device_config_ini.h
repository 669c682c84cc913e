#pragma once
// The client's config.ini in the service's data folder, where the device pages remember the
// credentials they used last (passwords only in their stored form).
#include <QSettings>
#include <QString>
#include <memory>

class DevConfigIni
{
public:
    // The settings object on "<data folder>config.ini" (ini format); a new file is the owner's alone.
    static std::unique_ptr<QSettings> Open();
    // The same for reading: nothing when the file does not exist yet (a read never creates it).
    static std::unique_ptr<QSettings> OpenExisting();
    static QString FilePath();
    // Reads group/key as a string (empty when missing).
    static QString Read(const QString& group, const QString& key);
    // The stored form of a password, and back (empty when it cannot be read).
    static QString EncryptPassword(const QString& password);
    static QString DecryptPassword(const QString& stored);
    // Writes a user name and the stored form of a password into group under the two keys.
    static void WriteCredentials(const QString& group, const QString& userKey, const QString& user,
                                 const QString& passwordKey, const QString& password);

private:
    DevConfigIni() = delete;
};
