/*
 * Builds the layout pieces and runs the steps that the snapshot, recording and serial pages share.
 * Pages create their column with PageLayout, fill forms from NewForm and FixedCombo, and finish
 * with AddFooter. List values go in through FillCombo and come back through SelectData and
 * CurrentData, while RestoreDefaults and ChooseFolder wrap the service manager and the file
 * dialog.
 */
#include "admin_sysconfigpagehelper.h"
#include "CCommonUtil.h"
#include "CServiceManager.h"
#include "common_folder_check.h"
#include "custom_edit.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "uiseam.h"
#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout* SysConfigPageHelper::PageLayout(QWidget* page)
{
    // Passing the page makes this column the page's own layout, so callers only add to it.
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(22, 22, 22, 22);
    return root;
}

QFormLayout* SysConfigPageHelper::NewForm()
{
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(20);
    form->setVerticalSpacing(12);
    return form;
}

QComboBox* SysConfigPageHelper::FixedCombo(QWidget* page, const char* name)
{
    auto* box = new QComboBox(page);
    box->setObjectName(QLatin1String(name));
    box->setFixedWidth(160);
    return box;
}

QPushButton* SysConfigPageHelper::AddFooter(QWidget* page, QVBoxLayout* root, const QString& defaultText)
{
    root->addStretch(1);
    auto* line = new QFrame(page);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);
    auto* bottom = new QHBoxLayout;
    auto* button = new QPushButton(defaultText, page);
    // Named btnDefault so that connectSlotsByName, which the pages run afterwards, finds
    // on_btnDefault_clicked; pages rename the button only after that.
    button->setObjectName(QStringLiteral("btnDefault"));
    bottom->addWidget(button);
    bottom->addStretch(1);
    root->addLayout(bottom);
    return button;
}

void SysConfigPageHelper::Pop(int kind, const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(kind, text));
}

void SysConfigPageHelper::FillCombo(QComboBox* box, const QList<QPair<QString, int>>& items)
{
    box->setView(new QListView(box));
    for (const auto& item : items)
        box->addItem(item.first, item.second);
}

void SysConfigPageHelper::SelectData(QComboBox* box, int value)
{
    // findData gives -1 when no item carries the value, and index -1 clears the selection; e.g. 3
    // in a list of 5 to 8 leaves the box empty.
    box->setCurrentIndex(box->findData(value, Qt::UserRole, Qt::MatchExactly));
}

int SysConfigPageHelper::CurrentData(const QComboBox* box)
{
    // The index is checked first, so an empty selection yields 0 without reading any item data.
    return box->currentIndex() < 0 ? 0 : box->currentData(Qt::UserRole).toInt();
}

bool SysConfigPageHelper::RestoreDefaults(int section, bool clientWording, const std::function<void()>& reload)
{
    const QString ask = QCoreApplication::translate("SysConfigPage", "Restore values to the defaults?");
    // Only a return of 1 from the yes/no box goes on to the reset; anything else leaves the
    // section untouched.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, ask) != 1)
        return false;
    if (CServiceManager::GetInstance()->ResetSysConfig(section) != 0) {
        Pop(1, clientWording ? QCoreApplication::translate("SysConfigPage", "Failed to save client configurations.")
                             : QCoreApplication::translate("SysConfigPage", "Failed to save system configurations."));
        return false;
    }
    // Reload runs before the success message so the page already shows the reset values. On
    // failure it is skipped and the fields stay as they were.
    reload();
    Pop(1, clientWording ? QCoreApplication::translate("SysConfigPage", "Client configurations saved successfully.")
                         : QCoreApplication::translate("SysConfigPage", "System configurations saved successfully."));
    return true;
}

void SysConfigPageHelper::ChooseFolder(QWidget* page, const QString& caption, CustomEdit* box)
{
    QString dir = UiSeam::GetExistingDirectory(page, caption, box->text(), QFileDialog::ShowDirsOnly);
    if (dir.isEmpty())
        return;
    // The limit applies before the slash is appended: a 128-character folder passes and becomes
    // 129 characters with the slash.
    if (dir.size() >= 129) {
        Pop(1, QCoreApplication::translate("SysConfigPage", "The path is too long. Please select a valid one."));
        return;
    }
    // A folder the client cannot write into would fail every download, recording or snapshot.
    const QString problem = FolderCheck::WriteProblem(dir);
    if (!problem.isEmpty()) {
        Pop(0, FolderCheck::CannotWriteText(dir, problem));
        return;
    }
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    QString out;
    CCommonUtil::ConvertFolderPath(dir, out);
    box->setText(out);
}
