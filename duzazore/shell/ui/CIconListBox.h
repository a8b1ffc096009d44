#pragma once
// A list whose rows show a few pictures and a text, all given by the owner's
// callbacks from the row's 32-bit datum (split into its high and low halves):
// the calculation editor's lists.
#include <QListWidget>

#include <cstdint>
#include <functional>
#include <string>

class CIconListBox : public QListWidget {
public:
    static constexpr int kRowHeight = 15;
    static constexpr int kPictureWidth = 20;
    static constexpr int kCellWidth = 16;

    // The picture of a row: a bitmap strip and the cell of it shown.
    struct Picture {
        QPixmap strip;
        int cell = 0;
    };
    using TextCallback = std::function<std::string(uint16_t high, uint16_t low)>;
    using PictureCallback = std::function<Picture(uint16_t high, uint16_t low, int index)>;
    // Negative, 0 or positive as the first row sorts before the second.
    using CompareCallback = std::function<int(uint32_t first, uint32_t second)>;

    explicit CIconListBox(QWidget* parent = nullptr);

    void SetPicturesPerRow(int count) { m_pictures = count; }
    void SetCallbacks(TextCallback text, PictureCallback picture, CompareCallback compare = nullptr);
    // A sorted list places each new row by the compare callback, else by the
    // texts compared byte by byte.
    void SetSorted(bool sorted) { m_sorted = sorted; }
    // Adds a row; answers its index.
    int AddRow(uint32_t data);
    uint32_t RowData(int row) const;
    // Where the text of a row starts, right of its pictures.
    int TextLeft() const { return m_pictures * kPictureWidth + 10; }

    std::string RowText(uint32_t data) const;
    Picture RowPicture(uint32_t data, int index) const;
    int Pictures() const { return m_pictures; }

private:
    int Compare(uint32_t first, uint32_t second) const;

    int m_pictures = 1;
    bool m_sorted = false;
    TextCallback m_text;
    PictureCallback m_picture;
    CompareCallback m_compare;
};
