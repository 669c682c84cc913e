#pragma once
// Libraries of one kind as a flat tree with their in-use mark, and add, edit and delete buttons;
// rebuilt on library and task events.
#include "CServiceManager.h"
#include <QModelIndex>
#include <QWidget>

class QFrame;
class QPushButton;
class TreeModel;
class TreeViewEx;

class FaceLibList : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit FaceLibList(QWidget* parent = nullptr);
    ~FaceLibList() override;

    void SetLibType(int libType);
    // Read-only list: no add, edit or delete.
    void HideButtons();
    void RefreshTree(bool keepState);
    void Update(CEventBean* event) override;

    TreeModel* Model() const { return m_pModel; }
    TreeViewEx* View() const { return treeView; }

signals:
    // The library clicked, or -1 when the one last clicked was deleted.
    void query_lib(qint64);

private slots:
    void OnReportEvent(const CEventBean& event);
    void OnMouseOverTreeButton(int id);
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();

private:
    qint64 CurrentLib() const; // -1 without a current node

    int m_nLibType = 0;
    qint64 m_nLastLib = -1;
    QFrame* m_pBar = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDel = nullptr;
    TreeViewEx* treeView = nullptr;
    TreeModel* m_pModel = nullptr;
};
