/*
 * Opens the client's config.ini through QSettings. Open prepares the file with
 * PrivateFile::Prepare first, while Read goes through OpenExisting and so never creates the file.
 * Passwords pass through the clear-text encrypt and decrypt helpers, and a failure in either gives
 * an empty string.
 */
#include "device_config_ini.h"
#include "CCommonUtil.h"
#include "common_private_file.h"
#include <QFile>
#include <QFileInfo>

QString DevConfigIni::FilePath()
{
    // The file name is appended directly to the data path, with no separator added.
    return QString::fromStdString(CCommonUtil::GetDefaultDataPath()) + QStringLiteral("config.ini");
}

std::unique_ptr<QSettings> DevConfigIni::Open()
{
    const QString path = FilePath();
    PrivateFile::Prepare(path);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

std::unique_ptr<QSettings> DevConfigIni::OpenExisting()
{
    if (!QFileInfo::exists(FilePath()))
        return nullptr;
    return Open();
}

QString DevConfigIni::Read(const QString& group, const QString& key)
{
    auto settings = OpenExisting();
    if (!settings)
        return QString();
    settings->beginGroup(group);
    return settings->value(key).toString();
}

QString DevConfigIni::EncryptPassword(const QString& password)
{
    std::string out;
    // A failed encryption returns empty, so WriteCredentials then stores an empty password.
    if (CCommonUtil::ClearTextEncrypt(password.toUtf8().toStdString(), out) != 0)
        return QString();
    return QString::fromUtf8(out.c_str(), static_cast<int>(out.size()));
}

QString DevConfigIni::DecryptPassword(const QString& stored)
{
    std::string out;
    // An empty stored value returns empty without calling the decrypt helper.
    if (stored.isEmpty() || CCommonUtil::ClearTextDecrypt(stored.toUtf8().toStdString(), out) != 0)
        return QString();
    return QString::fromUtf8(out.c_str(), static_cast<int>(out.size()));
}

void DevConfigIni::WriteCredentials(const QString& group, const QString& userKey, const QString& user,
                                    const QString& passwordKey, const QString& password)
{
    auto settings = Open();
    settings->beginGroup(group);
    settings->setValue(userKey, user);
    settings->setValue(passwordKey, EncryptPassword(password));
    settings->endGroup();
    // Writes the file now rather than when the settings object is destroyed.
    settings->sync();
}
