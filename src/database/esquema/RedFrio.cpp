// Cold chain: the equipment of each institution and its temperature readings.
#include "Esquema.h"

namespace vk::esquema {

void tablasRedFrio(QList<Tabla>& t)
{
    t.append(Tabla("tblTiposEquipos")
                 .texto("strCodTipoEqui", 2, true)
                 .texto("strNomTipoEqui", 50)
                 .pk({"strCodTipoEqui"}));

    // "01" REFRIGERACION (2 to 8 °C), "02" CONGELACION (-25 to -15 °C).
    t.append(Tabla("tbltipotemp")
                 .texto("strCodTipoTemp", 2, true)
                 .texto("strNomTipoTemp", 50)
                 .pk({"strCodTipoTemp"}));

    // Column order is the one of the equipment exchange file.
    t.append(Tabla("tblEquiFrio")
                 .texto("strCodEquipo", 2, true)
                 .texto("strCodPrestador", 12, true)
                 .texto("strNomEquipo", 20)
                 .texto("strCodTipoEqui", 2)
                 .texto("strCodFteEner", 10)
                 .texto("strCODTIPOTEMP", 2)
                 .pk({"strCodPrestador", "strCodEquipo"})
                 .fk({"strCodPrestador"}, "tblPrestador", {"strCodPrestador"})
                 .fk({"strCodTipoEqui"}, "tblTiposEquipos", {"strCodTipoEqui"})
                 .fk({"strCODTIPOTEMP"}, "tbltipotemp", {"strCodTipoTemp"}));

    // Two readings a day (logjornada true = morning), plus the month's
    // placeholders that hold only the key and the responsible. Every column but
    // the shift is text, as typed. An equipment with readings cannot be deleted.
    t.append(Tabla("tblmeditempint")
                 .texto("strcodequipo", 2, true)
                 .texto("strcodprestador", 12, true)
                 .texto("strañotemp", 4, true)
                 .texto("strmestemp", 2, true)
                 .texto("strdiatemp", 2, true)
                 .texto("strhoratemp", 2)
                 .texto("strminutemp", 2)
                 .texto("strvaltemp", 5)
                 .texto("strvaltempambi", 5)
                 .texto("strvaltemp_min", 5)
                 .texto("strvaltemp_max", 5)
                 .logico("logjornada", true)
                 .memo("strrespmedi")
                 .texto("strfechagraf", 50)
                 .texto("strhoragraf", 50)
                 .texto("strobservmedi", 100)
                 .pk({"strcodprestador", "strcodequipo", "strañotemp", "strmestemp", "strdiatemp", "logjornada"})
                 .fk({"strcodprestador", "strcodequipo"}, "tblEquiFrio", {"strCodPrestador", "strCodEquipo"}));
}

}  // namespace vk::esquema
