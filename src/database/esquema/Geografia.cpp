// Geography: countries down to areas. Every level repeats the codes of the levels above.
#include "Esquema.h"

namespace vk::esquema {

void tablasGeografia(QList<Tabla>& t)
{
    t.append(Tabla(QStringLiteral("tblPaises"))
                 .texto(QStringLiteral("strCodPais"), 3, true)
                 .texto(QStringLiteral("strNomPais"), 50)
                 .pk({QStringLiteral("strCodPais")}));
}

}  // namespace vk::esquema
