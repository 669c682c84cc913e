#pragma once
// Base of objects kept in an ini file, read and written section by section.
#include <QString>
#include <memory>

class QSettings;

class CIniFlieCfgBase
{
public:
    explicit CIniFlieCfgBase(const QString& path);
    virtual ~CIniFlieCfgBase();

    virtual void Write(int section) = 0;
    virtual void Read(int section) = 0;

    QString FilePath() const { return m_strPath; }

protected:
    // Points the settings at another file (the data folder can change between test runs).
    void SetFilePath(const QString& path);
    QSettings* Settings() const { return m_pSettings.get(); }

private:
    QString m_strPath;
    std::unique_ptr<QSettings> m_pSettings;
};
