#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace window {

// One of the program's own PNG pictures. Read as PNG alone: asked to find
// out a file's format, Qt first loads every image plugin it has.
QPixmap ReadPicture(const QString& path);

// A drop-down list: entries can be chosen, never typed. Choices made by the
// program raise no signal the window binds; a user's choice raises activated.
class DropDownList : public QComboBox {
public:
    explicit DropDownList(QWidget* parent);

    void AddItem(const QString& text);
    void Clear();
    int ListIndex() const; // -1: none chosen
    // False, and nothing chosen anew, for an index that names no entry.
    bool SetListIndex(int index);
    QString List(int index) const;
    QString Text() const; // empty with none chosen
    // Chooses the entry with this text; a text that is no entry changes nothing.
    void SetText(const QString& text);
    void SetFocus();
};

// A label that sizes itself to its text: it grows to the right and
// downwards from its top-left corner, or stays centred in its container.
class Label : public QLabel {
public:
    enum class Growth { FromTopLeft, CentredInContainer };
    Label(QWidget* parent, Growth growth);

    void SetCaption(const QString& caption);

private:
    void fitToText();
    const Growth growth_;
};

// An image box: a fixed single border of two pixels, the classic sunken
// edge, with its picture unscaled inside it. A box hidden at start decodes
// its picture only when it is first shown.
class ImageBox : public QLabel {
public:
    ImageBox(QWidget* parent, const QString& picturePath, bool shown);
    static constexpr int BorderWidth = 2;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void decodePicture();
    QString picturePath_;
};

// A frame with a caption; its option buttons form one group. Drawn as the
// classic etched frame, which the stored places of its controls expect: the
// top edge runs through the middle of the caption's line, and the caption,
// in the frame's colour and font, interrupts it near the left end.
class Frame : public QGroupBox {
public:
    explicit Frame(QWidget* parent);
    static constexpr int CaptionLeft = 8;
    // Free pixels between the top edge and the caption, on either side.
    static constexpr int CaptionGap = 2;
    // The row of the top edge's dark line.
    int TopEdge() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class OptionButton : public QRadioButton {
public:
    explicit OptionButton(QWidget* parent);
};

// Tab enters each option group at its chosen button; afterwards Qt keeps
// the button that last had the focus as the group's tab stop.
void MakeChosenOptionsTabStops(QWidget& window);

// Never the default by itself: the window's ButtonRoles give that role.
class CommandButton : public QPushButton {
public:
    explicit CommandButton(QWidget* parent);
};

// A straight line of one colour and a width in pixels.
class Line : public QWidget {
public:
    Line(QWidget* parent, QPoint from, QPoint to, int widthPixels, QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QColor colour_;
};

// A modal warning with one OK button; returns once the user has closed it.
void ShowMessage(QWidget* parent, const QString& text, const QString& title);

// A list's popup is a window of its own, but its parent is the list: true
// for a widget of the window or of one of its lists' popups.
bool IsInWindow(const QWidget* widget, const QWidget& window);

} // namespace window
