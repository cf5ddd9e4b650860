#pragma once

#include <QComboBox>

// A drop-down list that knows whether the user's last choice was made in
// its opened list or with the list closed (arrow keys, a typed letter, the
// mouse wheel). A screen reader reads the entries of the opened list as the
// user moves through them, and the list again when it closes; a choice made
// with the list closed it does not hear of, as Qt 6.4's bridge reports it
// only in ways Orca 43 drops. A right click does not open the list, as it
// would in Qt, and a context menu request is left to the window, where Qt
// would swallow it: both open the window's context menu, as on the other
// controls.
class DropDownList : public QComboBox {
public:
    explicit DropDownList(QWidget* parent);

    bool ChoseWhileClosed() const { return !opened; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Set when the list opens; the next key or wheel turn that reaches the
    // closed list clears it before it can change the choice.
    bool opened = false;
};
