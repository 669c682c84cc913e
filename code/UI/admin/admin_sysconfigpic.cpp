/*
 * Shows and edits the snapshot section (service section 2) of the client configuration. The
 * constructor builds the form, links slots by object name, fills the interval and count lists, and
 * groups the radio buttons with numeric ids before loading. LoadConfig copies the service values
 * into the controls and into m_param. SaveConfig rebuilds a parameter from the controls on top of
 * m_param and writes it only when it differs, and the Default button resets the section and
 * reloads.
 */
#include "admin_sysconfigpic.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

SysConfigPic::SysConfigPic(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    m_btnImgBrowse->setObjectName(QStringLiteral("btnPublic"));
    // Interval items carry their number of seconds, 1 through 10. Count items carry 2 through 10,
    // so a stored count of 1 matches no item.
    QList<QPair<QString, int>> intervals{{tr("1 second"), 1}};
    for (int s = 2; s <= 10; ++s)
        intervals.append({tr("%1 seconds").arg(s), s});
    Helper::FillCombo(m_snapInterval, intervals);
    QList<QPair<QString, int>> counts;
    for (int n = 2; n <= 10; ++n)
        counts.append({tr("%1 pcs").arg(n), n});
    Helper::FillCombo(m_snapNumber, counts);
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    // Group ids are the stored values: mode auto 0 and manual 1; format BMP 0 and JPEG 1,
    // independent of the JPEG-first order on screen.
    m_modeGroup->addButton(m_rbtnModeAuto, 0);
    m_modeGroup->addButton(m_rbtnModeManual, 1);
    // These are checked before LoadConfig so each exclusive group has a checked button, and stored
    // values other than 0 or 1 fall back to Auto and JPEG.
    m_rbtnModeAuto->setChecked(true);
    m_formatGroup = new QButtonGroup(this);
    m_formatGroup->setExclusive(true);
    m_formatGroup->addButton(m_rbtnFormatBMP, 0);
    m_formatGroup->addButton(m_rbtnFormatJPEG, 1);
    m_rbtnFormatJPEG->setChecked(true);
    LoadConfig();
}

void SysConfigPic::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SysConfigPic"));
    auto* root = Helper::PageLayout(this);
    auto* form = Helper::NewForm();
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto radios = [this](QRadioButton*& a, const char* an, const QString& at, QRadioButton*& b, const char* bn,
                         const QString& bt) {
        auto* row = new QHBoxLayout;
        row->setSpacing(20);
        a = new QRadioButton(at, this);
        a->setObjectName(QLatin1String(an));
        b = new QRadioButton(bt, this);
        b->setObjectName(QLatin1String(bn));
        row->addWidget(a);
        row->addWidget(b);
        row->addStretch(1);
        return row;
    };
    // Mode, interval and count sit in their own zero-margin form inside part, placed above the
    // outer form that holds format and path.
    auto* part = new QWidget(this);
    part->setObjectName(QStringLiteral("oVmsPicPart"));
    auto* partForm = new QFormLayout(part);
    partForm->setContentsMargins(0, 0, 0, 0);
    partForm->setHorizontalSpacing(20);
    partForm->setVerticalSpacing(12);
    partForm->addRow(label("SnapMode", tr("Snapshot Mode")),
                     radios(m_rbtnModeAuto, "rbtnModeAuto", tr("Auto"), m_rbtnModeManual, "rbtnModeManual", tr("Manual")));
    m_snapInterval = Helper::FixedCombo(this, "SnapInterval");
    m_snapInterval->setEditable(false);
    partForm->addRow(label("label_4", tr("Continuous Snapshot Interval")), m_snapInterval);
    m_snapNumber = Helper::FixedCombo(this, "SnapNumber");
    partForm->addRow(label("label_2", tr("Continuous Snapshots")), m_snapNumber);
    root->addWidget(part);
    form->addRow(label("label", tr("Snapshot Format")),
                 radios(m_rbtnFormatJPEG, "rbtnFormatJPEG", tr("JPEG"), m_rbtnFormatBMP, "rbtnFormatBMP", tr("BMP")));
    auto* pathRow = new QHBoxLayout;
    m_imgPath = new CustomEdit(this);
    m_imgPath->setObjectName(QStringLiteral("oImgPath"));
    // Read-only, so the folder changes only through the Browse dialog in ChooseFolder.
    m_imgPath->setReadOnly(true);
    m_btnImgBrowse = new QPushButton(tr("Browse..."), this);
    m_btnImgBrowse->setObjectName(QStringLiteral("btnImgBrowse"));
    pathRow->addWidget(m_imgPath, 1);
    pathRow->addWidget(m_btnImgBrowse);
    form->addRow(label("label_3", tr("Image Save Path")), pathRow);
    root->addSpacing(12);
    root->addLayout(form);
    m_btnDefault = Helper::AddFooter(this, root, tr("Default"));
}

void SysConfigPic::LoadConfig()
{
    CSnapshotParam p;
    CServiceManager::GetInstance()->GetSysConfig(2, &p);
    if (p.nSnapFormat == 1)
        m_rbtnFormatJPEG->setChecked(true);
    else if (p.nSnapFormat == 0)
        m_rbtnFormatBMP->setChecked(true);
    if (p.nSnapMode == 0)
        m_rbtnModeAuto->setChecked(true);
    else if (p.nSnapMode == 1)
        m_rbtnModeManual->setChecked(true);
    Helper::SelectData(m_snapNumber, p.nSnapCount);
    Helper::SelectData(m_snapInterval, p.nSnapInterval);
    m_imgPath->setText(QString::fromUtf8(p.strSnapPath.c_str()));
    m_param = p;
}

int SysConfigPic::SaveConfig()
{
    // Starting from m_param keeps any field the page does not show at its loaded value.
    CSnapshotParam p = m_param;
    p.nSnapInterval = Helper::CurrentData(m_snapInterval);
    p.nSnapCount = Helper::CurrentData(m_snapNumber);
    p.nSnapFormat = m_formatGroup->checkedId();
    p.nSnapMode = m_modeGroup->checkedId();
    p.strSnapPath = m_imgPath->text().toUtf8().toStdString();
    // Unchanged values skip the service call and report success.
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(2, &p);
    // m_param moves on only after the service accepts, so a failed save is compared against the
    // old values and tried again next time.
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigPic::on_btnImgBrowse_clicked()
{
    Helper::ChooseFolder(this, tr("Select folder"), m_imgPath);
}

void SysConfigPic::on_btnDefault_clicked()
{
    Helper::RestoreDefaults(2, true, [this]() { LoadConfig(); });
}
