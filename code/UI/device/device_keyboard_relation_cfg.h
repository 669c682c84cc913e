#pragma once
// Base of the network keyboard page's two entry panels: Add, Edit and Delete buttons, a title,
// a filter and the entry table. The panels supply the entries, the dialogs and the service
// calls; the ticks, the checks before editing or deleting and the messages live here.
#include "IObserver.h"
#include "svc_rec_common.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>

class CustomIconBtn;
class KeyboardEntryModelEx;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SearchEdit;
class TableViewEx;

class KeyboardRelationCfg : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    // Object names of the panel's widgets, as the page's style and tests find them.
    struct Names
    {
        const char* form;
        const char* add;
        const char* modify;
        const char* del;
        const char* title;
        const char* search;
        const char* table;
    };

    KeyboardRelationCfg(const Names& names, QWidget* parent = nullptr);
    ~KeyboardRelationCfg() override;

    // Reloads the entries from the service; a refusal shows its text.
    void LoadEntries();

signals:
    void sendRefresh();

protected:
    // Called once from the panel's constructor: the table shows the model.
    void SetModel(KeyboardEntryModelEx* model, const QString& title);

    // Entries from the service into the panel's list (cleared first); the service's result.
    virtual int FetchEntries() = 0;
    // The add dialog; true when it added entries.
    virtual bool ExecAddDialog() = 0;
    // The edit dialog for the entry at pos; -1 when cancelled, else the service's result
    // (the panel's list changes only on success).
    virtual int ExecEditDialog(int pos, const QList<int>& numbers) = 0;
    // Removes the entry with this keyboard number through the service and, on success, from
    // the list; the service's result.
    virtual int RemoveEntry(int number) = 0;

    TableViewEx* m_pTable = nullptr;
    QFrame* m_pToolPanel = nullptr;
    // Ticks survive the add dialog (the camera panel); otherwise none stays ticked after it.
    bool m_bKeepTicksOnAdd = false;

private slots:
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnRefresh();

private:
    KeyboardEntryModelEx* m_pModel = nullptr;
    CustomIconBtn* m_pAdd = nullptr;
    CustomIconBtn* m_pModify = nullptr;
    CustomIconBtn* m_pDel = nullptr;
    QLabel* m_pTitle = nullptr;
    SearchEdit* m_pSearch = nullptr;
};
