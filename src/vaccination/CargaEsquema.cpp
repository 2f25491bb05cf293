// Thin loaders of the data the rules work on: a vaccine's counts and schedule and a
// person's recorded applications of it. Values are always bound.
#include "Conexion.h"
#include "ModUsrVacunacion.h"

namespace vk::ModUsrVacunacion {

namespace {

std::optional<int> enteroONulo(const Fila& f, int i)
{
    if (f.esNulo(i))
        return std::nullopt;
    return int(f.entero(i));
}

// A row of a statement that selects VK_COLUMNAS_ENTRADA, read by position in that order
// (a schedule is read at every proposal: the names need not be looked up).
EntradaEsquema leerEntrada(const Fila& f)
{
    EntradaEsquema e;
    e.strCodTipoApli = f.texto(0);
    e.intValorApli = int(f.entero(1));
    e.intIntervalo = enteroONulo(f, 2);
    e.strMedida_Intervalo = f.texto(3);
    e.intEdad_I = enteroONulo(f, 4);
    e.strMedida_Edad_I = f.texto(5);
    e.intEdad_F = enteroONulo(f, 6);
    e.strMedida_Edad_F = f.texto(7);
    return e;
}

#define VK_COLUMNAS_ENTRADA                                                                                       \
    "strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, intEdad_I, strMedida_Edad_I, intEdad_F, " \
    "strMedida_Edad_F"

}  // namespace

bool CargarDatosVacuna(const QString& codVacuna, DatosVacuna& datos)
{
    datos = DatosVacuna();
    bool ok = true;
    const std::optional<Fila> vacuna = gConexion.primeraFila(
        QStringLiteral("SELECT intCantAdi, intCantidosis, intCantiref FROM tblVacunas WHERE strCodVacuna = ?"),
        {codVacuna}, &ok);
    if (!ok)
        return false;
    if (vacuna) {
        datos.existe = true;
        datos.cuentas.intCantAdi = int(vacuna->entero(u"intCantAdi"));
        datos.cuentas.intCantidosis = int(vacuna->entero(u"intCantidosis"));
        datos.cuentas.intCantiref = int(vacuna->entero(u"intCantiref"));
    }
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT " VK_COLUMNAS_ENTRADA
                                                           " FROM tblEsquemasVac WHERE strCodVacuna = ?"
                                                           " ORDER BY strCodTipoApli, intValorApli"),
                                            {codVacuna}, &ok);
    if (!ok)
        return false;
    for (const Fila& f : filas)
        datos.esquema.append(leerEntrada(f));
    return true;
}

std::optional<EntradaEsquema> CargarEntradaEsquema(const QString& codVacuna, const QString& tipoApli,
                                                   int numApli, bool* ok)
{
    bool bien = true;
    const std::optional<Fila> f = gConexion.primeraFila(
        QStringLiteral("SELECT " VK_COLUMNAS_ENTRADA
                       " FROM tblEsquemasVac WHERE strCodVacuna = ? AND strCodTipoApli = ? AND intValorApli = ?"),
        {codVacuna, tipoApli, numApli}, &bien);
    if (ok)
        *ok = bien;
    if (!bien || !f)
        return std::nullopt;
    return leerEntrada(*f);
}

bool CargarHistoriaVacuna(const QString& strNumDoc, const QString& strCodTipoId, const QString& codVacuna,
                          QList<AplicacionRegistrada>& historia)
{
    historia.clear();
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strFechaVacuna, strCodTipoApli, intValorApli FROM tblHistoria_Vac"
                       " WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ?"
                       " ORDER BY strCodTipoApli, intValorApli"),
        {strNumDoc, strCodTipoId, codVacuna}, &ok);
    if (!ok)
        return false;
    for (const Fila& f : filas)
        historia.append(AplicacionRegistrada{f.texto(u"strFechaVacuna"), f.texto(u"strCodTipoApli"),
                                             int(f.entero(u"intValorApli"))});
    return true;
}

const QString& SqlAplicacionesPrevias()
{
    static const QString sql = QStringLiteral(
        "SELECT strCodTipoApli, intValorApli, strFechaVacuna FROM tblHistoria_Vac"
        " WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ? ORDER BY strCodTipoApli, intValorApli");
    return sql;
}

const QString& SqlUltimaAplicacion()
{
    static const QString sql = QStringLiteral(
        "SELECT strCodTipoApli, intValorApli FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodTipoId = ?"
        " AND strCodVacuna = ? ORDER BY strCodTipoApli DESC, intValorApli DESC");
    return sql;
}

}  // namespace vk::ModUsrVacunacion
