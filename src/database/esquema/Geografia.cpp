// Geography: countries down to areas. Every level repeats the codes of the levels
// above, and refers to its parent level, so that a place that still has children
// (or persons, institutions… registered there) cannot be deleted.
#include "Esquema.h"

namespace vk::esquema {

// Builds the place hierarchy by appending one table definition after another to the caller's list,
// parents ahead of the tables that refer to them. Each key is the parent's whole key plus one code
// of its own, so it grows from one column for a country to seven for an area. The locality types
// stand outside that chain and are referred to by localities alone. Persons and institutions reach
// a municipality through its shorter unique triple, while the map points and the risk declarations
// use the full keys, so a change to a key column here also affects those tables.
void tablasGeografia(QList<Tabla>& t)
{
    // The root of the chain: the country code is unique by itself and is the first key column of
    // each level below. Its width of 3 is repeated in those tables and in the map point tables, so
    // all of them must change together.
    t.append(Tabla("tblPaises")
                 .texto("strCodPais", 3, true)
                 .texto("strNomPais", 50)
                 .pk({"strCodPais"}));

    // A region code is unique only within its country: "01" may exist under two countries as two
    // separate rows, which is why both columns form the key.
    t.append(Tabla("tblRegiones")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strNomRegion", 50)
                 .pk({"strCodPais", "strCodRegion"})
                 .fk({"strCodPais"}, "tblPaises", {"strCodPais"}));

    // Most look-ups find a department by country and department alone.
    t.append(Tabla("tblDeptos")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strNomDepto", 50)
                 .pk({"strCodPais", "strCodRegion", "strCodDepto"})
                 .fk({"strCodPais", "strCodRegion"}, "tblRegiones", {"strCodPais", "strCodRegion"})
                 .indice({"strCodPais", "strCodDepto"}, true)
                 .indice({"strNomDepto"}));

    // No shorter unique index is needed here: country and department already determine the region,
    // so country, department and subregion together can match one row at most.
    t.append(Tabla("tblSubReg")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strNomSubReg", 50)
                 .pk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg"})
                 .fk({"strCodPais", "strCodRegion", "strCodDepto"}, "tblDeptos",
                     {"strCodPais", "strCodRegion", "strCodDepto"}));

    // Municipalities are looked up by (country, department, municipality) without
    // region and subregion, so that triple is unique as well.
    t.append(Tabla("tblMpios")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strNomMpio", 50)
                 .pk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"})
                 .fk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg"}, "tblSubReg",
                     {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg"})
                 .indice({"strCodPais", "strCodDepto", "strCodMpio"}, true)
                 .indice({"strNomMpio"}));

    // "B" barrio (urban zone "U"), "V" vereda (rural zone "R").
    t.append(Tabla("TblTipolocalidad")
                 .texto("strCodTipolocal", 2, true)
                 .texto("strNomTipolocali", 50)
                 .texto("strZona", 1)
                 .pk({"strCodTipolocal"}));

    // strCodLocali "0000" is the municipal seat.
    t.append(Tabla("tblLocalidades")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strCodLocali", 4, true)
                 .texto("strNomLocali", 50)
                 .texto("strCodTipoLocal", 2)
                 .pk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodLocali"})
                 .fk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"}, "tblMpios",
                     {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"})
                 .fk({"strCodTipoLocal"}, "TblTipolocalidad", {"strCodTipolocal"}));

    // The deepest level, with a key of 3+2+2+2+3+4+6 = 22 characters at most. The area map points
    // refer to these seven columns in this order and with these widths. Person rows carry an area
    // code that may be empty, without a reference to this table.
    t.append(Tabla("tblAreas")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strCodLocali", 4, true)
                 .texto("strCodArea", 6, true)
                 .texto("strNomArea", 50)
                 .pk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodLocali",
                      "strCodArea"})
                 .fk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodLocali"},
                     "tblLocalidades",
                     {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodLocali"}));
}

}  // namespace vk::esquema
