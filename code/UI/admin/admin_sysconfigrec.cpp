/*
 * Shows and edits the recording section (service section 3): a format list and a folder for local
 * and for downloaded recordings. The constructor builds the form, links slots by object name,
 * fills both lists and loads. LoadConfig mirrors the service values into the controls and m_param,
 * and SaveConfig writes a changed parameter back, keeping m_param until the service accepts it.
 */
#include "admin_sysconfigrec.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

SysConfigRec::SysConfigRec(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    // Each list gets mp4 then ts, so an item's index equals its value; LoadConfig and SaveConfig
    // use the index directly and rely on this order.
    for (QComboBox* box : {m_localFmt, m_downFmt}) {
        box->setView(new QListView(box));
        box->addItem(QStringLiteral("mp4"), 0);
        box->addItem(QStringLiteral("ts"), 1);
    }
    m_btnDefault->setObjectName(QStringLiteral("btnPublic"));
    m_btnDownBrowse->setObjectName(QStringLiteral("btnPublic"));
    m_btnLocalBrowse->setObjectName(QStringLiteral("btnPublic"));
    LoadConfig();
}

void SysConfigRec::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SysConfigRec"));
    auto* root = Helper::PageLayout(this);
    // Same spacing as NewForm, plus a growth policy so the path rows widen with the page.
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(20);
    form->setVerticalSpacing(12);
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Keeps the fixed-width list at the left of its row by adding a stretch after it, and returns
    // both the row and the list.
    auto combo = [this](const char* name) {
        auto* row = new QHBoxLayout;
        auto* box = Helper::FixedCombo(this, name);
        row->addWidget(box);
        row->addStretch(1);
        return qMakePair(row, box);
    };
    auto path = [this](const char* editName, const char* btnName, CustomEdit*& edit, QPushButton*& btn) {
        auto* row = new QHBoxLayout;
        edit = new CustomEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        btn = new QPushButton(tr("Browse..."), this);
        btn->setObjectName(QLatin1String(btnName));
        row->addWidget(edit, 1);
        row->addWidget(btn);
        return row;
    };
    auto local = combo("oLocalFmt");
    m_localFmt = local.second;
    form->addRow(label("label", tr("Local Recording Format")), local.first);
    auto down = combo("oDownFmt");
    m_downFmt = down.second;
    form->addRow(label("label_4", tr("Downloaded Recording Format")), down.first);
    form->addRow(label("label_3", tr("Local Recording Path")),
                 path("oLocalPath", "btnLocalBrowse", m_localPath, m_btnLocalBrowse));
    form->addRow(label("label_5", tr("Downloaded Recording Path")),
                 path("oDownPath", "btnDownBrowse", m_downPath, m_btnDownBrowse));
    root->addLayout(form);
    m_btnDefault = Helper::AddFooter(this, root, tr("Default"));
}

void SysConfigRec::LoadConfig()
{
    CRecordParam p;
    CServiceManager::GetInstance()->GetSysConfig(3, &p);
    // Only 0 and 1 select an item; any other stored value, e.g. 2, gives index -1 and leaves the
    // list empty.
    m_localFmt->setCurrentIndex(p.nLocalFormat >= 0 && p.nLocalFormat <= 1 ? p.nLocalFormat : -1);
    m_downFmt->setCurrentIndex(p.nDownloadFormat >= 0 && p.nDownloadFormat <= 1 ? p.nDownloadFormat : -1);
    m_localPath->setText(QString::fromUtf8(p.strLocalPath.c_str()));
    m_downPath->setText(QString::fromUtf8(p.strDownloadPath.c_str()));
    m_param = p;
}

int SysConfigRec::SaveConfig()
{
    CRecordParam p = m_param;
    // Both copies of each format get the index, which is -1 when no item is selected.
    p.nLocalFormat = p.nLocalFormat2 = m_localFmt->currentIndex();
    p.nDownloadFormat = p.nDownloadFormat2 = m_downFmt->currentIndex();
    p.strLocalPath = m_localPath->text().toUtf8().toStdString();
    p.strDownloadPath = m_downPath->text().toUtf8().toStdString();
    // There is no service call when nothing changed. On failure the service code is returned and
    // m_param stays unchanged.
    if (p == m_param)
        return 0;
    const int r = CServiceManager::GetInstance()->SetSysConfig(3, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigRec::on_btnLocalBrowse_clicked()
{
    Helper::ChooseFolder(this, tr("Local Recording Path"), m_localPath);
}

void SysConfigRec::on_btnDownBrowse_clicked()
{
    Helper::ChooseFolder(this, tr("Downloaded Recording Path"), m_downPath);
}

void SysConfigRec::on_btnDefault_clicked()
{
    Helper::RestoreDefaults(3, true, [this]() { LoadConfig(); });
}
