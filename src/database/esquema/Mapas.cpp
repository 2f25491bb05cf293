// Maps and risk: the map point of each place (one table per geography level),
// the coverage ranges and class colours of the risk maps, and the vaccines for
// which a municipality is declared at risk.
#include "Esquema.h"

namespace vk::esquema {

namespace {

// A point table: the key of its level, then the dot's centre and radius
// (whole numbers kept as text, read back by position). A point goes with its
// place: deleting the place deletes its point.
Tabla puntos(const char* nombre, const QStringList& clave, const char* tablaLugar,
             const QStringList& claveLugar)
{
    Tabla p(QString::fromUtf8(nombre));
    for (int i = 0; i < clave.size(); ++i) {
        static const int largos[] = {3, 2, 2, 2, 3, 4, 6};
        p.texto(clave[i], largos[i], true);
    }
    p.texto("strcoordX", 6).texto("strcoordY", 6).texto("strtampunto", 6).pk(clave);
    p.fk(clave, QString::fromUtf8(tablaLugar), claveLugar, true);
    return p;
}

}  // namespace

void tablasMapas(QList<Tabla>& t)
{
    const QStringList niveles{"strcodpais",   "strcodRegion", "strcoddepto", "strcodsubreg",
                              "strcodmpio",   "strcodlocali", "strCodArea"};
    const QStringList nivelesGeo{"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg",
                                 "strCodMpio", "strCodLocali", "strCodArea"};
    const char* tablas[] = {"tblcaractpais", "tblcaractreg",   "tblcaractdepto", "tblcaractsubreg",
                            "tblcaractmpio", "tblcaractlocali", "tblcaractarea"};
    const char* lugares[] = {"tblPaises", "tblRegiones",    "tblDeptos", "tblSubReg",
                             "tblMpios",  "tblLocalidades", "tblAreas"};
    for (int n = 0; n < 7; ++n)
        t.append(puntos(tablas[n], niveles.mid(0, n + 1), lugares[n], nivelesGeo.mid(0, n + 1)));

    // Coverage limits (percent) of the classes, per vaccine, age group and
    // application. strTipo: "H" history, "R" summary, "A" both.
    t.append(Tabla("tblRiesgos_Rangos")
                 .texto("strcodVacuna", 6, true)
                 .texto("strCodGrupoEdad", 4, true)
                 .texto("strCodTipoapli", 1, true)
                 .entero("intNumApli", true)
                 .texto("strTipo", 1)
                 .entero("intMax_Util")
                 .entero("intMax_Riesgo")
                 .entero("intMax_Critico")
                 .pk({"strcodVacuna", "strCodGrupoEdad", "strCodTipoapli", "intNumApli"})
                 .fk({"strcodVacuna"}, "tblVacunas", {"strCodVacuna"})
                 .fk({"strCodGrupoEdad"}, "tblGruposEdad_Todos", {"strCodGrupoEdad"})
                 .fk({"strCodTipoapli"}, "tblTipoApli", {"strCodTipoapli"}));

    // One row, no key: the colour of each class as a 32-bit RGB number in text
    // (red in the lowest byte) and the class thresholds.
    t.append(Tabla("tblRiesgos_Colores")
                 .texto("strColor_Ideal", 10)
                 .texto("strColor_Util", 10)
                 .texto("strColor_Riesgo", 10)
                 .texto("strColor_Critico", 10)
                 .entero("intMax_Util")
                 .entero("intMax_Riesgo")
                 .entero("intMax_Critico"));

    t.append(Tabla("tblMpios_Riesgo")
                 .texto("strCodPais", 3, true)
                 .texto("strCodRegion", 2, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodSubReg", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strCodvacuna", 6, true)
                 .pk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodvacuna"})
                 .fk({"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"}, "tblMpios",
                     {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"})
                 .fk({"strCodvacuna"}, "tblVacunas", {"strCodVacuna"})
                 .indice({"strCodvacuna"}));
}

}  // namespace vk::esquema
