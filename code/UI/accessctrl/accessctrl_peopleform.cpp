/*
 * Lists the access-control persons in a sortable, filterable table, with the cards of the selected
 * person in a second table beside it. The `persons` list is loaded from the service manager and
 * pushed into the model whenever it changes. The model's checkedIds drive edit and delete, while
 * the view's selectedPersonId drives the card table and card binding. Persons are reloaded on
 * show, after a dialog closes with OK and after a delete. Access events arriving through Update
 * are forwarded by EventReportSignal and patch the list one person at a time.
 */
#include "accessctrl_peopleform.h"
#include "accessctrl_carddlg.h"
#include "accessctrl_persondlg.h"
#include "accessctrl_personmodelex.h"
#include "accessctrl_personviewex.h"
#include "common_log.h"
#include "common_search_edit.h"
#include "custom_iconbtn.h"
#include "my_messagbox.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include "uiseam.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QShowEvent>

AccessCtrlPersonForm::AccessCtrlPersonForm(QWidget* parent) : QWidget(parent), ui(new AccessCtrlPersonFormUi)
{
    BuildUi();
    ui->btnAdd->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    ui->btnModify->SetIcons(QStringLiteral(":/pic/button/edit_normal.png"), QStringLiteral(":/pic/button/edit_active.png"),
                            QString());
    ui->btnDelete->SetIcons(QStringLiteral(":/pic/button/del_normal.png"), QStringLiteral(":/pic/button/del_active.png"),
                            QString());
    ui->btnBind->SetIcons(QStringLiteral(":/pic/button/add_normal.png"), QStringLiteral(":/pic/button/add_active.png"), QString());
    ui->frame_2->setObjectName(QStringLiteral("PanelFrame5"));
    ui->frame_3->setObjectName(QStringLiteral("FramePeopleform1"));

    // Sorting is set to column 1 ascending before the model is attached to the view; `persons` is
    // still empty at this point and is first filled in showEvent.
    model = new AcsPersonModelEx(ui->tableViewPerson, persons, nullptr);
    model->sort(1, Qt::AscendingOrder);
    ui->tableViewPerson->setModel(model);
    // The loop sets widths for columns 0 to 7. Column 0 is the one whose header toggles every
    // check, in onPersonViewHeaderClicked.
    const int widths[] = {20, 100, 80, 150, 100, 100, 100, 150};
    for (int c = 0; c < 8; ++c)
        ui->tableViewPerson->setColumnWidth(c, widths[c]);
    ui->tableViewPerson->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableViewPerson->setSelectionBehavior(QAbstractItemView::SelectRows);

    QTableWidget* cards = ui->tableWidgetCard;
    cards->setAttribute(Qt::WA_MouseTracking);
    // The card table is read-only and has no selection; a card is removed only through the button
    // placed in column 2 of its row.
    cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cards->setSelectionMode(QAbstractItemView::NoSelection);
    cards->setColumnCount(3);
    cards->setHorizontalHeaderLabels({QWidget::tr("No."), QWidget::tr("Card Number"), QWidget::tr("Operation")});
    cards->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cards->horizontalHeader()->setStretchLastSection(true);
    cards->verticalHeader()->hide();
    cards->setColumnWidth(0, 50);
    cards->setColumnWidth(1, 100);
    cards->setColumnWidth(2, 30);

    connect(ui->tableViewPerson->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &AccessCtrlPersonForm::onPersonViewHeaderClicked);
    connect(ui->tableViewPerson, &AcsPersonViewEx::SelectPersonSignal, this, &AccessCtrlPersonForm::SelectPersonSlot);
    // Update runs on the service thread, so AutoConnection queues each EventReportSignal and
    // EventReportSlot runs on this widget's thread, where touching the tables is allowed.
    connect(this, &AccessCtrlPersonForm::EventReportSignal, this, &AccessCtrlPersonForm::EventReportSlot,
            Qt::AutoConnection);
    connect(ui->oSearchEdit, &SearchEdit::input_changed, this, &AccessCtrlPersonForm::onFilter);

    // Registration comes last, once the model and the signal connection that any event relies on
    // already exist.
    CServiceManager::GetInstance()->AttachServiceEvent(this, EVENT_GROUP_ACCESS);
}

AccessCtrlPersonForm::~AccessCtrlPersonForm()
{
    // Detaching before the model is deleted means no Update can run against a model that is gone.
    CServiceManager::GetInstance()->DetachServiceEvent(this, EVENT_GROUP_ACCESS);
    delete model;
    delete ui;
}

// Lays out the person list on the left with stretch 3 and the card panel on the right with stretch
// 1 and a minimum width of 370.
void AccessCtrlPersonForm::BuildUi()
{
    setObjectName(QStringLiteral("AccessCtrlPersonForm"));
    resize(706, 407);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);

    ui->frame = new QFrame(this);
    ui->frame->setObjectName(QStringLiteral("frame"));
    ui->frame->setFrameShape(QFrame::StyledPanel);
    ui->frame->setFrameShadow(QFrame::Raised);
    auto* left = new QVBoxLayout(ui->frame);
    auto* buttons = new QHBoxLayout;
    auto iconButton = [](const QString& text, const char* name, QWidget* parent) {
        auto* b = new CustomIconBtn(parent);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setIconSize(QSize(24, 24));
        return b;
    };
    ui->btnAdd = iconButton(tr("Add"), "btnAdd", ui->frame);
    ui->btnModify = iconButton(tr("Edit"), "btnModify", ui->frame);
    ui->btnDelete = iconButton(tr("Delete"), "btnDelete", ui->frame);
    ui->oSearchEdit = new SearchEdit(ui->frame);
    ui->oSearchEdit->setObjectName(QStringLiteral("oSearchEdit"));
    buttons->addWidget(ui->btnAdd);
    buttons->addWidget(ui->btnModify);
    buttons->addWidget(ui->btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(ui->oSearchEdit);
    left->addLayout(buttons);
    ui->tableViewPerson = new AcsPersonViewEx(ui->frame);
    ui->tableViewPerson->setObjectName(QStringLiteral("tableViewPerson"));
    left->addWidget(ui->tableViewPerson);
    outer->addWidget(ui->frame, 3);

    ui->frame_2 = new QFrame(this);
    ui->frame_2->setObjectName(QStringLiteral("frame_2"));
    ui->frame_2->setFrameShape(QFrame::StyledPanel);
    ui->frame_2->setFrameShadow(QFrame::Raised);
    ui->frame_2->setMinimumWidth(370);
    auto* right = new QVBoxLayout(ui->frame_2);
    right->setContentsMargins(0, 0, 0, 0);
    ui->frame_3 = new QFrame(ui->frame_2);
    ui->frame_3->setObjectName(QStringLiteral("frame_3"));
    ui->frame_3->setFrameShape(QFrame::StyledPanel);
    ui->frame_3->setFrameShadow(QFrame::Raised);
    ui->frame_3->setMinimumWidth(120);
    auto* strip = new QHBoxLayout(ui->frame_3);
    ui->label = new QLabel(tr("Assign Access Cards"), ui->frame_3);
    ui->label->setObjectName(QStringLiteral("label"));
    strip->addWidget(ui->label);
    right->addWidget(ui->frame_3);
    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(9, 0, 9, 0);
    ui->label_2 = new QLabel(tr("Card"), ui->frame_2);
    ui->label_2->setObjectName(QStringLiteral("label_2"));
    ui->btnBind = iconButton(tr("Assign"), "btnBind", ui->frame_2);
    cardRow->addWidget(ui->label_2);
    cardRow->addStretch(1);
    cardRow->addWidget(ui->btnBind);
    right->addLayout(cardRow);
    ui->tableWidgetCard = new QTableWidget(ui->frame_2);
    ui->tableWidgetCard->setObjectName(QStringLiteral("tableWidgetCard"));
    right->addWidget(ui->tableWidgetCard);
    outer->addWidget(ui->frame_2, 1);
    // connectSlotsByName wires the on_btnAdd/Modify/Delete/Bind_clicked slots by the object names
    // set above, so renaming a button silently disconnects its slot.
    QMetaObject::connectSlotsByName(this);
}

void AccessCtrlPersonForm::ShowFailure(const QString& text)
{
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, text));
}

// Reloads all persons every time the form becomes visible, then clears the selection and the card
// table.
void AccessCtrlPersonForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    std::list<CAcsPerson> list;
    const int r = CServiceManager::GetInstance()->GetACSPersonlist(list);
    // The list is cleared before the result is checked, so a failed read leaves an empty table
    // rather than stale rows.
    persons.clear();
    if (r != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        for (const CAcsPerson& p : list)
            persons.append(p);
    model->SetPersons(persons);
    ui->tableViewPerson->selectedPersonId = -1;
    SelectPersonSlot(-1);
}

void AccessCtrlPersonForm::RefreshPersons()
{
    // The scroll position is saved first and restored after Refresh, so that reloading does not
    // jump the view back to the top.
    QScrollBar* bar = ui->tableViewPerson->verticalScrollBar();
    const int scroll = bar->value();
    persons.clear();
    std::list<CAcsPerson> list;
    const int r = CServiceManager::GetInstance()->GetACSPersonlist(list);
    if (r != 0) {
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
        // On failure the method returns before the model or the checks are touched, even though
        // `persons` has already been cleared.
        return;
    }
    QList<COMMON_ID> listed;
    for (const CAcsPerson& p : list) {
        persons.append(p);
        listed.append(p.personId);
    }
    // Walks backwards so that removeAt does not shift entries that have not been visited yet, and
    // drops checks on ids no longer listed. Example: checked {4, 9} against listed {4, 7} leaves
    // {4}.
    for (int i = model->checkedIds.size() - 1; i >= 0; --i)
        if (!listed.contains(model->checkedIds.at(i)))
            model->checkedIds.removeAt(i);
    model->SetPersons(persons);
    // filterText is set only by onFilter; while it is empty, no filter call is made.
    if (!filterText.isEmpty())
        model->SetFilter(filterText);
    model->Refresh();
    bar->setValue(scroll);
}

// Does not reload anything; the next showEvent or RefreshPersons fills the table again.
void AccessCtrlPersonForm::ResetForm()
{
    persons.clear();
    model->checkedIds.clear();
    model->Refresh();
    ui->tableWidgetCard->clearContents();
    ui->tableWidgetCard->setRowCount(0);
    ui->tableViewPerson->selectedPersonId = -1;
}

void AccessCtrlPersonForm::onPersonViewHeaderClicked(int column)
{
    if (column == 0)
        model->ToggleCheckAll();
}

void AccessCtrlPersonForm::on_btnAdd_clicked()
{
    // An id of -1 makes the dialog add a new person rather than edit one.
    AccessCtrlPersonDlg dlg(-1, this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    ui->tableViewPerson->selectedPersonId = -1;
    RefreshPersons();
    SelectPersonSlot(-1);
}

void AccessCtrlPersonForm::on_btnModify_clicked()
{
    // Edits the single checked person, not the highlighted row; zero checks or two or more checks
    // both get the message.
    if (model->checkedIds.size() != 1) {
        ShowFailure(QWidget::tr("Please select one item."));
        return;
    }
    AccessCtrlPersonDlg dlg(model->checkedIds.first(), this);
    if (UiSeam::Exec(&dlg) != QDialog::Accepted)
        return;
    ui->tableViewPerson->selectedPersonId = -1;
    RefreshPersons();
    SelectPersonSlot(-1);
}

void AccessCtrlPersonForm::on_btnDelete_clicked()
{
    if (model->checkedIds.isEmpty()) {
        ShowFailure(QWidget::tr("Please select at least one item."));
        return;
    }
    // Only a return of 1 from the yes/no box goes ahead with the delete.
    if (MyMessagBox::ShowMessage(MSG_BOX_YES_NO, QWidget::tr("Do you want to delete it?")) != 1)
        return;
    // One entry per checked id, each starting with 0. The list is passed by reference to
    // BatchDeleteACSPerson and then shown row by row through ShowBatchResult.
    std::list<CBatchTaskResult> rows;
    for (COMMON_ID id : model->checkedIds)
        rows.push_back(CBatchTaskResult(id, 0));
    const int r = CServiceManager::GetInstance()->BatchDeleteACSPerson(rows);
    if (r != 0)
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
    else
        PopInfo::GetInstance()->ShowBatchResult(rows, false);
    // Checks and selection are cleared and the list reloaded whether or not the delete call
    // succeeded.
    model->checkedIds.clear();
    ui->tableViewPerson->selectedPersonId = -1;
    RefreshPersons();
    SelectPersonSlot(-1);
}

void AccessCtrlPersonForm::on_btnBind_clicked()
{
    // Binding uses the highlighted person, selectedPersonId, rather than the checked ones.
    const COMMON_ID id = ui->tableViewPerson->selectedPersonId;
    if (id == -1) {
        ShowFailure(QWidget::tr("Please select one item."));
        return;
    }
    QString name;
    for (const CAcsPerson& p : persons) {
        if (p.personId == id) {
            name = QString::fromStdString(p.name);
            break;
        }
    }
    // The name is read from the service when the person is not in `persons` or is cached with an
    // empty name; a failed read stops before the dialog opens.
    if (name.isEmpty()) {
        CAcsPerson p;
        p.personId = id;
        const int r = CServiceManager::GetInstance()->ACSPersonCtrl(ACS_PERSON_GET, p);
        if (r != 0) {
            ShowFailure(TxtErrCode::GetInstance()->GetText(r));
            return;
        }
        name = QString::fromStdString(p.name);
    }
    AccessCtrlCardDlg dlg(id, name, this);
    // On OK, the card table is rebuilt for the same person to show the new card.
    if (UiSeam::Exec(&dlg) == QDialog::Accepted)
        SelectPersonSlot(id);
}

// Rebuilds the card table for one person. An id of -1, or an empty list from the service, leaves
// the table empty, and the service's return code is not checked.
void AccessCtrlPersonForm::SelectPersonSlot(COMMON_ID id)
{
    QTableWidget* cards = ui->tableWidgetCard;
    cards->clearContents();
    cards->setRowCount(0);
    if (id == -1)
        return;
    std::list<CAcsPersonCard> list;
    CServiceManager::GetInstance()->GetACSPersonCardList(id, list);
    if (list.empty())
        return;
    cards->setRowCount(static_cast<int>(list.size()));
    int row = 0;
    for (const CAcsPersonCard& c : list) {
        // The No. column counts from 1, so the first card shows 1.
        cards->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        auto* number = new QTableWidgetItem(QString::fromStdString(c.cardNo));
        // The card id is stored with the card number because DeleteCardSlot recovers it from this
        // column, and the number text alone cannot identify the card.
        number->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(c.cardId));
        cards->setItem(row, 1, number);
        auto* cell = new QWidget(cards);
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        auto* del = new QPushButton(cell);
        del->setObjectName(QStringLiteral("IconOperatorBtn_Del"));
        layout->addWidget(del);
        // Every delete button connects to the same slot, which works out its row from where the
        // button sits rather than from anything bound to it.
        connect(del, &QPushButton::clicked, this, &AccessCtrlPersonForm::DeleteCardSlot);
        cards->setCellWidget(row, 2, cell);
        ++row;
    }
}

void AccessCtrlPersonForm::DeleteCardSlot()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !button->parentWidget())
        return;
    // The cell widget is a child of the table's viewport, so its frameGeometry top-left is already
    // in the viewport coordinates that indexAt expects.
    const int row = ui->tableWidgetCard->indexAt(button->parentWidget()->frameGeometry().topLeft()).row();
    if (row < 0) {
        QV_LOG(3, QStringLiteral("Invalid row [%1]").arg(row));
        return;
    }
    QTableWidgetItem* item = ui->tableWidgetCard->item(row, 1);
    if (!item) {
        QV_LOG(4, "pItem is null");
        return;
    }
    const int r = CServiceManager::GetInstance()->DeleteACSPersonCardInfo(item->data(Qt::UserRole).toLongLong());
    // On success the cards of the still-selected person are read again, so the deleted row
    // disappears.
    if (r == 0)
        SelectPersonSlot(ui->tableViewPerson->selectedPersonId);
    else
        ShowFailure(TxtErrCode::GetInstance()->GetText(r));
}

// The filter text is kept so that RefreshPersons can apply it again after reloading; the card
// table is rebuilt for the selected person.
void AccessCtrlPersonForm::onFilter(QString strFilter)
{
    model->SetFilter(strFilter);
    filterText = strFilter;
    SelectPersonSlot(ui->tableViewPerson->selectedPersonId);
}

void AccessCtrlPersonForm::Update(CEventBean* event)
{
    // A zero A carries no id list, so the event is dropped.
    if (!event || event->A == 0)
        return;
    // A holds the address of a list of person ids; only the first id is forwarded.
    const auto* ids = reinterpret_cast<const std::list<long long>*>(static_cast<quintptr>(event->A));
    if (ids->empty())
        return;
    // kind is the low 32 bits of B. For example, B = 0x100000002 gives kind 2.
    emit EventReportSignal(event->type, static_cast<int>(event->B & 0xFFFFFFFF), ids->front());
}

// Type 78 only refreshes the cards of the selected person. Type 77 edits `persons` by kind: 1
// removes, 0 appends and 2 replaces. Every other type or kind is ignored.
void AccessCtrlPersonForm::EventReportSlot(int type, int kind, qint64 id)
{
    if (type == 78) {
        SelectPersonSlot(ui->tableViewPerson->selectedPersonId);
        return;
    }
    if (type != 77)
        return;
    if (kind == 1) {
        // A deleted person cannot be read back: remove it by id.
        int at = -1;
        for (int i = 0; i < persons.size() && at < 0; ++i)
            if (persons.at(i).personId == id)
                at = i;
        if (at < 0)
            return;
        persons.removeAt(at);
        model->checkedIds.removeOne(id);
        ApplyPersons();
        return;
    }
    if (kind != 0 && kind != 2)
        return;
    CAcsPerson read;
    read.personId = id;
    // If the person cannot be read, the event is dropped and the table stays as it was.
    if (CServiceManager::GetInstance()->ACSPersonCtrl(ACS_PERSON_GET, read) != 0)
        return;
    // An equal record already in the list means nothing has changed, so the view is not refreshed.
    if (persons.contains(read))
        return;
    if (kind == 0) {
        persons.append(read);
        ApplyPersons();
        return;
    }
    // For kind 2, a person not yet in the list is not added, so the event changes nothing.
    for (CAcsPerson& p : persons) {
        if (p.personId == id) {
            p = read;
            ApplyPersons();
            return;
        }
    }
}

// Pushes the current `persons` list into the model without asking the service again. It keeps the
// scroll position, but clears the selection and the card table.
void AccessCtrlPersonForm::ApplyPersons()
{
    QScrollBar* bar = ui->tableViewPerson->verticalScrollBar();
    const int scroll = bar->value();
    model->SetPersons(persons);
    model->Refresh();
    ui->tableViewPerson->selectedPersonId = -1;
    SelectPersonSlot(-1);
    bar->setValue(scroll);
}
