/*
 * Audio settings page with compression and sampling-rate combos, loaded from config 1 and written
 * back only when a value changed. The sampling-rate combo is usable only for AAC-LC. For any other
 * codec, changeRateState selects its data-0 item (8) and disables it.
 */
#include "admin_sysconfigaudio.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

namespace {
// Combo data and encodeType value for AAC-LC.
constexpr int kAacLc = 6;
} // namespace

SysConfigAudio::SysConfigAudio(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    Helper::FillCombo(m_encode, {{tr("G.711U"), 2}, {tr("G.711A"), 1}});
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    std::string code;
    CServiceManager::GetInstance()->GetSysConfig(901, &code);
    // AAC-LC is added only when config 901 returns "Chs"; otherwise the combo holds just the two
    // G.711 items.
    if (code == "Chs")
        m_encode->addItem(tr("AAC-LC"), kAacLc);
    Helper::FillCombo(m_sample, {{QStringLiteral("8"), 0}, {QStringLiteral("16"), 1}});
    LoadConfig();
    // activated fires only on user picks, so LoadConfig's programmatic selection calls
    // changeRateState itself.
    connect(m_encode, qOverload<int>(&QComboBox::activated), this, &SysConfigAudio::changeRateState);
}

void SysConfigAudio::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigAudio"));
    auto* root = Helper::PageLayout(this);
    auto* form = Helper::NewForm();
    m_encode = Helper::FixedCombo(this, "oEncode");
    m_sample = Helper::FixedCombo(this, "oSample");
    form->addRow(new QLabel(tr("Audio Compression"), this), m_encode);
    form->addRow(new QLabel(tr("Sampling Rate(KHz)"), this), m_sample);
    root->addLayout(form);
    m_btnDefault = Helper::AddFooter(this, root, tr("Default"));
}

void SysConfigAudio::LoadConfig()
{
    CAudioParam p;
    CServiceManager::GetInstance()->GetSysConfig(1, &p);
    Helper::SelectData(m_encode, p.encodeType);
    Helper::SelectData(m_sample, p.sampleRate);
    // Applies the codec rule after loading. With G.711, a stored rate of 1 shows as 8, and
    // SaveConfig will then write 0.
    changeRateState(0);
    m_param = p;
}

void SysConfigAudio::changeRateState(int)
{
    if (Helper::CurrentData(m_encode) == kAacLc) {
        m_sample->setEnabled(true);
        return;
    }
    Helper::SelectData(m_sample, 0);
    m_sample->setEnabled(false);
}

int SysConfigAudio::SaveConfig()
{
    // Starts from m_param so fields of CAudioParam that this page doesn't show keep their loaded
    // values.
    CAudioParam p = m_param;
    p.encodeType = Helper::CurrentData(m_encode);
    p.sampleRate = Helper::CurrentData(m_sample);
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(1, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigAudio::on_btnDefault_clicked()
{
    Helper::RestoreDefaults(1, true, [this]() { LoadConfig(); });
}
