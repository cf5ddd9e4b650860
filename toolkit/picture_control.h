#pragma once

#include <QLabel>

// A picture at its natural size from the top-left of its box, reporting each
// left click to the control's bound handler and to the program. It takes the
// keyboard focus too, where Return or Space is a click, so that what it
// leads to is not for mouse users only.
class PictureControl : public QLabel {
public:
    PictureControl(int control, int picture, QWidget* parent);

    int Picture() const { return picture; }
    void SetPicture(int newPicture);

    // A click, by whatever means: the mouse, a key, or an assistive
    // technology's press.
    void Activate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int control;
    int picture;
};
