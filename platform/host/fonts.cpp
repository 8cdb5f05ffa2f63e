#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

namespace platform {

// Liberation Sans has the metrics of the Windows sans-serif fonts, so texts
// fit the fixed pixel layout as they do on Windows.
void substituteSystemFonts()
{
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
}

} // namespace platform
