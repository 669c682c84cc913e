/*
 * Builds the device management page as a tab widget with two tabs. The "Device" tab holds a list
 * of device kinds beside a stack of the encoder, decoder, cloud and keyboard pages. The "Group"
 * tab holds the group tree beside the devices of the chosen group. Choosing a kind shows the stack
 * page stored in its list entry, and choosing a group passes its id to the device view. The cloud
 * and keyboard kinds are listed only when the system configuration turns them on. RefreshPage
 * updates rights first and then rereads every list.
 */
#include "device_manageform.h"
#include "CServiceManager.h"
#include "device_cloud.h"
#include "device_decoder.h"
#include "device_encode.h"
#include "device_group_showdev.h"
#include "device_keyboard_widget.h"
#include "device_manage_group.h"
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

void Ui::DevManageForm::setupUi(QWidget* w, QTabWidget* tabs)
{
    w->setObjectName(QStringLiteral("DevManageForm"));
    verticalLayout_2 = new QVBoxLayout(w);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    DeviceSplitter = new QSplitter(Qt::Horizontal, w);
    DeviceSplitter->setObjectName(QStringLiteral("DeviceSplitter"));
    // With tabs, each splitter becomes a tab as soon as it is made; without tabs, it goes into
    // verticalLayout only after it is filled.
    if (tabs)
        tabs->addTab(DeviceSplitter, ::DevManageForm::tr("Device"));
    oDevType = new QListWidget(DeviceSplitter);
    oDevType->setObjectName(QStringLiteral("oDevType"));
    oDevType->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    oDevType->setFrameShape(QFrame::NoFrame);
    oDevList = new QStackedWidget(DeviceSplitter);
    oDevList->setObjectName(QStringLiteral("oDevList"));
    oDevList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    oPageEncode = new ::DevEncode(oDevList);
    oPageEncode->setObjectName(QStringLiteral("oPageEncode"));
    oPageEncode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    oPageDecord = new ::DevDecoder(oDevList);
    oPageDecord->setObjectName(QStringLiteral("oPageDecord"));
    oPageCloud = new ::DevCloud(oDevList);
    oPageCloud->setObjectName(QStringLiteral("oPageCloud"));
    oPageKeybard = new ::KeyboardWidget(oDevList);
    oPageKeybard->setObjectName(QStringLiteral("oPageKeybard"));
    // The stack order gives the page indexes that the constructor's list entries store: encode 0,
    // decode 1, cloud 2, keyboard 3.
    oDevList->addWidget(oPageEncode);
    oDevList->addWidget(oPageDecord);
    oDevList->addWidget(oPageCloud);
    oDevList->addWidget(oPageKeybard);
    // setupUi leaves the decoder page showing; the constructor then switches to page 0.
    oDevList->setCurrentIndex(1);
    if (!tabs)
        verticalLayout->addWidget(DeviceSplitter);
    GroupSplitter = new QSplitter(Qt::Horizontal, w);
    GroupSplitter->setObjectName(QStringLiteral("GroupSplitter"));
    if (tabs)
        tabs->addTab(GroupSplitter, ::DevManageForm::tr("Group"));
    oGroupWidget = new ::DevManageGroup(GroupSplitter);
    oGroupWidget->setObjectName(QStringLiteral("oGroupWidget"));
    oGroupWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    oGroupWidgetView = new ::GroupShowDev(GroupSplitter);
    oGroupWidgetView->setObjectName(QStringLiteral("oGroupWidgetView"));
    oGroupWidgetView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (!tabs)
        verticalLayout->addWidget(GroupSplitter);
    verticalLayout_2->addLayout(verticalLayout);
    retranslateUi(w);
    QMetaObject::connectSlotsByName(w);
}

void Ui::DevManageForm::retranslateUi(QWidget* w)
{
    w->setWindowTitle(QString());
}

DevManageForm::DevManageForm(QWidget* parent) : PageForm(parent), ui(new Ui::DevManageForm)
{
    // 1. and 2.: the splitters join the tab widget before they are filled, so that their
    // trees are not restyled a second time by the move.
    m_tabs = new QTabWidget(this);
    ui->setupUi(this, m_tabs);
    // The tab widget goes into verticalLayout; setupUi added no splitter there because tabs was
    // given.
    ui->verticalLayout->addWidget(m_tabs);
    // 3.
    for (QSplitter* s : {ui->DeviceSplitter, ui->GroupSplitter}) {
        // In both splitters the left side keeps its size and the right side takes any extra width.
        s->setStretchFactor(0, 0);
        s->setStretchFactor(1, 1);
    }
    // 4.
    m_tabs->setCurrentIndex(0);
    ui->oDevList->setCurrentIndex(0);
    // 5. each entry carries the stack page of its kind
    connect(ui->oDevType, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, sent when the list has no current row, gives a null item and leaves the stack as
        // it is.
        if (QListWidgetItem* item = ui->oDevType->item(row))
            ui->oDevList->setCurrentIndex(item->data(Qt::UserRole).toInt());
    });
    // 6.
    connect(ui->oGroupWidget, &DevManageGroup::sendGroupId, ui->oGroupWidgetView, &GroupShowDev::showCamera);
    // 7.
    auto entry = [this](const QString& icon, const QString& text, int page) {
        auto* item = new QListWidgetItem(QIcon(icon), text);
        item->setData(Qt::UserRole, page);
        return item;
    };
    // The page index is stored in each entry rather than taken from its row, because rows shift
    // when cloud is left out. For example, with keyboard on and cloud off, keyboard is row 2 but
    // page 3.
    QListWidgetItem* encode = entry(QStringLiteral(":/pic/tree_node/encode_device.png"), tr("Encoding Device"), 0);
    QListWidgetItem* decode = entry(QStringLiteral(":/pic/tree_node/decoder.png"), tr("Decoding Device"), 1);
    QListWidgetItem* cloud = entry(QStringLiteral(":/pic/tree_node/cloud_dev.png"), tr("Cloud Device"), 2);
    QListWidgetItem* keyboard = entry(QStringLiteral(":/pic/tree_node/keyboard.png"), tr("Network Keyboard"), 3);
    ui->oDevType->addItem(encode);
    ui->oDevType->addItem(decode);
    ui->oDevType->setIconSize(QSize(24, 24));
    // 8.
    CCustomizedInfo custom;
    // Entries that are not added are deleted here, since the list widget owns only the items added
    // to it.
    CServiceManager::GetInstance()->GetSysConfig(900, custom);
    if (custom.nCloudDevice == 1)
        ui->oDevType->addItem(cloud);
    else
        delete cloud;
    if (custom.nNetKeyboard == 1)
        ui->oDevType->addItem(keyboard);
    else
        delete keyboard;
}

DevManageForm::~DevManageForm()
{
    delete ui;
}

void DevManageForm::RefreshPage()
{
    // Rights are refreshed first, then the lists are read.
    ui->oPageDecord->RefreshRights();
    ui->oPageEncode->RefreshRights();
    ui->oPageCloud->RefreshPage();
    ui->oGroupWidgetView->RefreshPage();
    ui->oGroupWidget->RefreshRights();
    // The page is built before the login, when the service lists nothing: the lists are read
    // again for the user now logged in.
    ui->oPageDecord->Reload();
    ui->oPageEncode->Reload();
    ui->oGroupWidget->refreshGroupList();
    ui->oPageKeybard->Reload();
    // After the group tree is rebuilt, the device view shows the group it already had again.
    ui->oGroupWidgetView->showCamera(ui->oGroupWidgetView->CurrentGroup());
}
