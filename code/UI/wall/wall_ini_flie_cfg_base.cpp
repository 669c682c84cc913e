/*
 * Each object holds one ini-format QSettings; SetFilePath replaces it only when none exists or the
 * path differs.
 */
#include "wall_ini_flie_cfg_base.h"
#include <QSettings>

CIniFlieCfgBase::CIniFlieCfgBase(const QString& path)
{
    SetFilePath(path);
}

CIniFlieCfgBase::~CIniFlieCfgBase() = default;

void CIniFlieCfgBase::SetFilePath(const QString& path)
{
    if (m_pSettings && path == m_strPath)
        return;
    m_strPath = path;
    m_pSettings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}
