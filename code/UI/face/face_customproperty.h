#pragma once
// The five custom member attributes as a tree: rename, enable and disable by hover buttons.
#include "CServiceManager.h"
#include <QModelIndex>
#include <QWidget>

class TreeModel;
class TreeViewEx;

class FaceCustomProperty : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit FaceCustomProperty(QWidget* parent = nullptr);
    ~FaceCustomProperty() override;

    void RefreshTree();
    void Update(CEventBean* event) override;

    TreeModel* Model() const { return m_pModel; }
    TreeViewEx* View() const { return treeView; }

private slots:
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void OnMouseOverTreeButton(int button);

private:
    TreeViewEx* treeView = nullptr;
    TreeModel* m_pModel = nullptr;
};
