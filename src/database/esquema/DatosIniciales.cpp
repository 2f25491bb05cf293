// Seed reference data of a new database: the codes the program relies on by
// value (reserved movement types, the "none" insurer, default ethnicity and
// population group, the administrator profiles…) and the environment row with
// the database version date. Values are always bound, never put in the text.
#include "Esquema.h"

#include "ErrorActual.h"

namespace vk::esquema {

namespace {

struct Semilla {
    const char* tabla;
    QStringList columnas;
    QList<QVariantList> filas;
};

QList<Semilla> semillas()
{
    const QVariant nulo;
    return {
        // Country of the program; institution-bound users are forced to it.
        {"tblPaises", {"strCodPais", "strNomPais"}, {{"057", "COLOMBIA"}}},

        // Locality types and the zone each stands for.
        {"TblTipolocalidad",
         {"strCodTipolocal", "strNomTipolocali", "strZona"},
         {{"B", "BARRIO", "U"}, {"V", "VEREDA", "R"}}},

        // Regimes: 2 is the subsidised regime, 5 the official population and
        // programming ("OTRO"); 1–4 map to the annex letters C, S, V, E.
        {"tblTiposUsuario",
         {"strCodTipoUsr", "strNomTipoUsr"},
         {{"1", "CONTRIBUTIVO"}, {"2", "SUBSIDIADO"}, {"3", "VINCULADO"}, {"4", "ESPECIAL"}, {"5", "OTRO"}}},

        // "EPS000" is the code of no insurer; the population windows expect an
        // insurer named "SIN DATO" under regime 5.
        {"tblEntidadesAdmin", {"strCodPais", "strCodAdmin", "strNomAdmin"}, {{"057", "EPS000", "SIN DATO"}}},
        {"tblRegimenXEps", {"strCodPais", "strCodAdmin", "strCodTipoUsr"}, {{"057", "EPS000", "5"}}},

        // Codes written in place of an empty job title or education type.
        {"tblCargosPersonalVac", {"strCodCargo", "strNomCargo"}, {{"000", "SIN DATO"}}},
        {"tblTiposEducacion", {"strCodTipoEdu", "strNomTipoEdu"}, {{"0000", "SIN DATO"}}},

        // Identification types; the four minors' types are recognised by name.
        {"tblTiposIdentificacion",
         {"strCodTipoId", "strDescripcion"},
         {{"RC", "REGISTRO CIVIL"},
          {"TI", "TARJETA IDENTIDAD"},
          {"CC", "CEDULA CIUDADANIA"},
          {"CE", "CEDULA EXTRANJERIA"},
          {"CN", "CERTIFICADO NACIDO VIVO"},
          {"PA", "PASAPORTE"},
          {"MS", "MENOR SIN IDENTIFICACION"},
          {"AS", "ADULTO SIN IDENTIFICACION"},
          {"NU", "NUMERO UNICO DE IDENTIFICACION"}}},

        // Age units of persons and doses; a person whose unit has no row here is
        // never found by the search.
        {"tblUnidadesMedidaEdad",
         {"strValorUnidad", "strDescrip"},
         {{"1", "Año(s)"}, {"2", "Mes(es)"}, {"3", "Día(s)"}}},

        // Defaults of a new person.
        {"tblEtnias", {"strCodEtnia", "strNomEtnia"}, {{6, "OTRAS ETNIAS"}}},
        {"tblGruposPoblacionales",
         {"strCodGrupoPob", "strNomGrupoPob"},
         {{5, "OTRO GRUPO POBLACIONAL"}, {9, "DESPLAZADOS"}}},

        // Application types; looked up by these exact names.
        {"tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {{"A", "R. NACIDO"}, {"D", "DOSIS"}, {"R", "REFUERZO"}}},

        // Procedure setting stored with a dose when none is chosen.
        {"tblAmbitosProc",
         {"strCodAmbito", "strNomAmbito", "logPredeterminado"},
         {{"1", "AMBULATORIO", true}}},

        // "00": no presentation / no form.
        {"tblTiposPresentacionBiol", {"strcodpresent", "strNompresent"}, {{"00", "SIN DATO"}}},
        {"tblFormasInsumos", {"strCodForma", "strNomForma"}, {{"00", "SIN DATO"}}},

        // Reserved movement types: application and return of a dose, and the
        // consolidated balances of the supplies purge. None is offered in the
        // kardex window.
        {"tblTiposMovto",
         {"strcodTipoMov", "strNomTipoMov", "strFormaOperacion", "strConcepto", "strOperaConcepto", "logMostrar"},
         {{"00", "SALIDA POR APLICACION", "R", "A", "S", false},
          {"94", "DEVOLUCION POR APLICACION ELIMINADA", "S", "A", "R", false},
          {"81", "SALDO FINAL ENTRADAS X DEPURACION DE INSUMOS", "S", "E", "S", false},
          {"82", "SALDO FINAL APLICADAS X DEPURACION DE INSUMOS", "R", "A", "S", false},
          {"83", "SALDO FINAL DISTRIBUIDAS X DEPURACION DE INSUMOS", "R", "D", "S", false},
          {"84", "SALDO FINAL PERDIDAS X DEPURACION DE INSUMOS", "R", "P", "S", false}}},

        // Temperature types; their names select the range warning.
        {"tbltipotemp", {"strCodTipoTemp", "strNomTipoTemp"}, {{"01", "REFRIGERACION"}, {"02", "CONGELACION"}}},

        // Profiles: "00" the built-in institution administrator, "01" the
        // administrator.
        {"tblPerfiles",
         {"strCodPerfil", "strNomPerfil", "logAdmin", "logSuper"},
         {{"00", "ADMINISTRADOR IPS", true, false}, {"01", "ADMINISTRADOR", true, false}}},

        // The initial account, delivered with the database. It has no password:
        // the superuser gives it one through the system-users window.
        {"Usuarios",
         {"Clave", "NombreUsuario", "NombreCompleto", "Inicio", "strCodPerfil", "logEnLinea", "strCodIPS"},
         {{nulo, "VAKELOR", nulo, false, "01", false, nulo}}},
    };
}

}  // namespace

bool datosIniciales(Conexion& c)
{
    for (const Semilla& s : semillas()) {
        QStringList marcas;
        for (qsizetype i = 0; i < s.columnas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(QString::fromUtf8(s.tabla), s.columnas.join(QStringLiteral(", ")),
                                     marcas.join(QStringLiteral(", ")));
        for (const QVariantList& fila : s.filas)
            if (!c.ejecutar(sql, fila)) {
                Err().descripcion = QString::fromUtf8(s.tabla) + QStringLiteral(": ") + Err().descripcion;
                return false;
            }
    }
    // The environment row of a new database: only its version date. The
    // installation's data is captured at the first start.
    if (!c.ejecutar(QStringLiteral("INSERT INTO tblEntornoSis (strFecha_BD) VALUES (?)"), {QStringLiteral("2014/03/06")})) {
        Err().descripcion = QStringLiteral("tblEntornoSis: ") + Err().descripcion;
        return false;
    }
    return true;
}

}  // namespace vk::esquema
