/*
 * Builds the video settings page, which has four combos whose item data are stored values, three
 * checkboxes and two capability labels. The constructor hides the policy row, the VCA and GPU
 * checkboxes and the labels, then loads record 0. The snapshot m_param holds the loaded values,
 * and m_gpu holds H264/H265 capability flags filled by SetGpuMode queries. SaveConfig overlays the
 * widgets on the snapshot. When GPU mode changes, it consults m_gpu and may revert the change
 * before writing.
 */
#include "admin_sysconfigvideo.h"
#include "admin_sysconfigpagehelper.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "custom_check.h"
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Helper = SysConfigPageHelper;

SysConfigVideo::SysConfigVideo(QWidget* parent) : QWidget(parent)
{
    BuildForm();
    // Binds on_defaultBtn_clicked and on_cbxGPU_clicked to the objects named "defaultBtn" and
    // "cbxGPU" in BuildForm; the later rename of the button leaves the connection intact.
    QMetaObject::connectSlotsByName(this);
    m_label5->hide();
    m_cbxPolicy->hide();
    m_cbxIVA->hide();
    m_cbxGPU->hide();
    m_cbxPTZ->setText(tr("Enable Short PTZ Control"));
    m_cbxIVA->setText(tr("Enable VCA Rule"));
    m_cbxGPU->setText(tr("Enable GPU Mode"));
    m_label3->setObjectName(QStringLiteral("TipText"));
    // The data skips 2: "Ultra-low Delay" carries 3, the number nProcessMode holds for it.
    Helper::FillCombo(m_cbxProcess, {{tr("Short Delay"), 0}, {tr("Fluent"), 1}, {tr("Ultra-low Delay"), 3}});
    Helper::FillCombo(m_cbxDisplay, {{tr("High Quality"), 0}, {tr("Normal Quality"), 1}, {tr("Auto"), 2}});
    Helper::FillCombo(m_cbxProto, {{tr("UDP"), 0}, {tr("TCP"), 1}});
    Helper::FillCombo(m_cbxPolicy, {{tr("Forwarding First"), 0}, {tr("Direct Connection First"), 1}});
    m_defaultBtn->setObjectName(QStringLiteral("btnPublic"));
    m_labelH264->hide();
    m_labelH265->hide();
    LoadConfig();
}

void SysConfigVideo::BuildForm()
{
    setObjectName(QStringLiteral("SysConfigVideo"));
    auto* root = Helper::PageLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    // Builds one label/combo pair in grid row r; the label is handed back only when asked for,
    // which is done for the policy row so it can be hidden.
    auto row = [&](int r, const char* labelName, const QString& text, const char* boxName, QLabel** label) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(labelName));
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(boxName));
        box->setMinimumWidth(160);
        grid->addWidget(l, r, 0);
        grid->addWidget(box, r, 1);
        if (label)
            *label = l;
        return box;
    };
    m_cbxProcess = row(0, "label", tr("Processing Mode"), "cbxProcess", nullptr);
    m_cbxDisplay = row(1, "label_2", tr("Display Mode"), "cbxDisplay", nullptr);
    m_cbxProto = row(2, "label_4", tr("Stream Transmission Protocol"), "cbxProto", nullptr);
    m_cbxPolicy = row(3, "label_5", tr("Stream Transmission Policy"), "cbxPolicy", &m_label5);
    // The empty third column takes the spare width, keeping the combos at the left.
    grid->setColumnStretch(2, 1);
    root->addLayout(grid);
    root->addSpacing(8);
    auto check = [&](const char* name) {
        auto* c = new CustomCheck(this);
        c->setObjectName(QLatin1String(name));
        root->addWidget(c);
        return c;
    };
    m_cbxPTZ = check("cbxPTZ");
    m_cbxIVA = check("cbxIVA");
    m_cbxGPU = check("cbxGPU");
    auto label = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // A 24 px indent places the capability labels under the checkbox text.
        l->setContentsMargins(24, 0, 0, 0);
        root->addWidget(l);
        return l;
    };
    m_labelH264 = label("label_H264");
    m_labelH265 = label("label_H265");
    // The stretch pushes the separator line and footer to the bottom of the page.
    root->addStretch(1);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    auto* bottom = new QHBoxLayout;
    m_defaultBtn = new QPushButton(tr("Default"), this);
    m_defaultBtn->setObjectName(QStringLiteral("defaultBtn"));
    m_label3 = new QLabel(tr("Note: The changed Display Mode takes effect after the program restarts."), this);
    m_label3->setObjectName(QStringLiteral("label_3"));
    bottom->addWidget(m_defaultBtn);
    bottom->addSpacing(12);
    bottom->addWidget(m_label3);
    bottom->addStretch(1);
    root->addLayout(bottom);
}

void SysConfigVideo::RequestGpu()
{
    // m_gpu is reset before the query so flags from an earlier query cannot survive a failed call.
    m_gpu = tagGpuAbleState();
    const int r = CServiceManager::GetInstance()->SetGpuMode(1, m_gpu);
    if (r != 0)
        QV_LOG(1, QStringLiteral("SetGpuMode failed(lRet:%1)").arg(r));
}

void SysConfigVideo::LoadConfig()
{
    CVideoParam p;
    CServiceManager::GetInstance()->GetSysConfig(0, &p);
    Helper::SelectData(m_cbxProcess, p.nProcessMode);
    Helper::SelectData(m_cbxDisplay, p.nDisplayMode);
    Helper::SelectData(m_cbxProto, p.nStreamProtocol);
    Helper::SelectData(m_cbxPolicy, p.nStreamPolicy);
    // Any nonzero stored value shows as ticked; saving then writes 1.
    m_cbxIVA->setChecked(p.nVcaRule != 0);
    m_cbxPTZ->setChecked(p.nShortPtzCtrl != 0);
    // The snapshot is taken before the GPU handling; RequestGpu changes only m_gpu.
    m_param = p;
    // Mode 1 ticks the box and queries capabilities for SaveConfig's check; a value other than 0
    // or 1 hides the box, so SaveConfig keeps the stored value untouched.
    if (p.nGpuMode == 1) {
        m_cbxGPU->setChecked(true);
        RequestGpu();
    } else {
        m_cbxGPU->setChecked(false);
        if (p.nGpuMode != 0)
            m_cbxGPU->hide();
    }
}

int SysConfigVideo::SaveConfig()
{
    CVideoParam p = m_param;
    p.nProcessMode = Helper::CurrentData(m_cbxProcess);
    p.nDisplayMode = Helper::CurrentData(m_cbxDisplay);
    p.nStreamProtocol = Helper::CurrentData(m_cbxProto);
    p.nStreamPolicy = Helper::CurrentData(m_cbxPolicy);
    p.nVcaRule = m_cbxIVA->isChecked() ? 1 : 0;
    p.nShortPtzCtrl = m_cbxPTZ->isChecked() ? 1 : 0;
    // Only a visible checkbox may override the stored GPU mode.
    if (m_cbxGPU->isVisible())
        p.nGpuMode = m_cbxGPU->isChecked() ? 1 : 0;
    if (p == m_param)
        return 0;
    // Example: stored 0, the user ticks GPU and the query reported both flags 0. The mode is
    // reverted to 0 and the box unticked; if nothing else changed, the second comparison returns 0
    // without writing.
    if (p.nGpuMode != m_param.nGpuMode) {
        if (p.nGpuMode == 0 || m_gpu.nH264Able != 0 || m_gpu.nH265Able != 0) {
            Helper::Pop(1, tr("GPU mode will take effect after software restart."));
        } else {
            m_cbxGPU->setChecked(false);
            p.nGpuMode = 0;
            Helper::Pop(0, tr("GPU mode is not supported by the computer."));
        }
        // Reverting the GPU mode can make the form equal to the snapshot again.
        if (p == m_param)
            return 0;
    }
    const int r = CServiceManager::GetInstance()->SetSysConfig(0, &p);
    if (r != 0)
        return r;
    m_param = p;
    return 0;
}

void SysConfigVideo::on_defaultBtn_clicked()
{
    Helper::RestoreDefaults(0, true, [this]() { LoadConfig(); });
}

void SysConfigVideo::on_cbxGPU_clicked()
{
    // m_gpu is reset on every click, so unticking also clears the capability flags that SaveConfig
    // checks.
    m_gpu = tagGpuAbleState();
    if (!m_cbxGPU->isChecked()) {
        m_labelH264->hide();
        m_labelH265->hide();
        return;
    }
    const int r = CServiceManager::GetInstance()->SetGpuMode(1, m_gpu);
    if (r != 0) {
        QV_LOG(1, QStringLiteral("SetGpuMode failed(lRet:%1)").arg(r));
        return;
    }
    // Only a flag equal to 1 shows its label, prefixed with a check-mark character.
    if (m_gpu.nH264Able == 1) {
        m_labelH264->setText(QStringLiteral("\u221A  H264"));
        m_labelH264->show();
    }
    if (m_gpu.nH265Able == 1) {
        m_labelH265->setText(QStringLiteral("\u221A  H265"));
        m_labelH265->show();
    }
}
