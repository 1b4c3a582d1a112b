#include <QImage>
#include <QRect>

#include <cstdio>

// Compares two pictures of a window pixel by pixel; exits with 1, naming
// how many pixels differ and where, unless they are the same.
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURE OTHER_PICTURE\n", argv[0]);
        return 2;
    }
    const QImage first = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage second = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (first.isNull() || second.isNull() || first.size() != second.size()) {
        std::printf("the pictures are not of one size: %dx%d and %dx%d\n", first.width(), first.height(),
                    second.width(), second.height());
        return 1;
    }
    long long differing = 0;
    QRect where;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing == 0) {
        std::printf("the same %dx%d pixels\n", first.width(), first.height());
        return 0;
    }
    std::printf("%lld of %d pixels differ, within x %d..%d, y %d..%d\n", differing, first.width() * first.height(),
                where.left(), where.right(), where.top(), where.bottom());
    return 1;
}
