// Insurers and the regimes they serve, provider institutions and their vaccinators.
#include "Esquema.h"

namespace vk::esquema {

void tablasEntidades(QList<Tabla>& t)
{
    // Regimes "1" to "5" ("2" subsidised, "5" the official population).
    t.append(Tabla("tblTiposUsuario")
                 .texto("strCodTipoUsr", 1, true)
                 .texto("strNomTipoUsr", 50)
                 .pk({"strCodTipoUsr"}));

    // Insurers per country; "EPS000" stands for none. The flags are never written.
    t.append(Tabla("tblEntidadesAdmin")
                 .texto("strCodPais", 3, true)
                 .texto("strCodAdmin", 6, true)
                 .texto("strNomAdmin", 50)
                 .logico("logSubsidiados", false, "FALSE")
                 .logico("logVinculados", false, "FALSE")
                 .logico("logParticulares", false, "FALSE")
                 .logico("logOtros", false, "FALSE")
                 .pk({"strCodPais", "strCodAdmin"})
                 .fk({"strCodPais"}, "tblPaises", {"strCodPais"})
                 .indice({"strCodAdmin"})
                 .indice({"strNomAdmin"}));

    t.append(Tabla("tblRegimenXEps")
                 .texto("strCodPais", 3, true)
                 .texto("strCodAdmin", 6, true)
                 .texto("strCodTipoUsr", 1, true)
                 .texto("strNomTipoUsr", 50)
                 .texto("strCodPrestador", 12)
                 .pk({"strCodPais", "strCodAdmin", "strCodTipoUsr"})
                 .fk({"strCodPais", "strCodAdmin"}, "tblEntidadesAdmin", {"strCodPais", "strCodAdmin"})
                 .fk({"strCodTipoUsr"}, "tblTiposUsuario", {"strCodTipoUsr"})
                 .indice({"strCodAdmin"}));

    // Column order is the one of the institution writer and of the export.
    // Empty texts and dates are stored as one blank.
    t.append(Tabla("tblPrestador")
                 .texto("strCodPais", 3, true)
                 .texto("strCodDepto", 2, true)
                 .texto("strCodMpio", 3, true)
                 .texto("strCodPrestador", 12, true)
                 .texto("strNomPrestador", 200)
                 .texto("strGerente", 80)
                 .texto("strDireccion", 100)
                 .texto("strTelefonos", 50)
                 .texto("strFax", 50)
                 .texto("strEmail", 50)
                 .logico("logInformanVac")
                 .logico("logPredeterminada")
                 .texto("strOfi_Pri", 1)
                 .logico("logActiva")
                 .entero("intCitasDia")
                 .texto("dtmFechaHabilitacion", 10)
                 .texto("dtmFechaCierre", 10)
                 .texto("strTipoId", 2)
                 .texto("strNumId", 20)
                 .pk({"strCodPrestador"})
                 .fk({"strCodPais", "strCodDepto", "strCodMpio"}, "tblMpios", {"strCodPais", "strCodDepto", "strCodMpio"})
                 .indice({"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador"})
                 .indice({"strNomPrestador"}));

    t.append(Tabla("tblCargosPersonalVac")
                 .texto("strCodCargo", 3, true)
                 .texto("strNomCargo", 50)
                 .pk({"strCodCargo"}));

    t.append(Tabla("tblTiposEducacion")
                 .texto("strCodTipoEdu", 4, true)
                 .texto("strNomTipoEdu", 50)
                 .pk({"strCodTipoEdu"}));

    // The same vaccinator code may exist under several institutions. The job
    // title and education type may be left empty (the vaccinators window turns
    // an empty one into "000"/"0000" when it opens), so they are not references.
    t.append(Tabla("tblVacunadores")
                 .texto("strCodPrestador", 12, true)
                 .texto("strCodVacunador", 15, true)
                 .texto("strNomVacunador", 50)
                 .texto("strCodCargo", 3)
                 .texto("strCodTipoEdu", 4)
                 .pk({"strCodPrestador", "strCodVacunador"})
                 .fk({"strCodPrestador"}, "tblPrestador", {"strCodPrestador"})
                 .indice({"strNomVacunador"}));
}

}  // namespace vk::esquema
