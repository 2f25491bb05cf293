// Thin loaders of the data the rules work on: a vaccine's counts and schedule and a
// person's recorded applications of it. Values are always bound.
#include "Conexion.h"
#include "ModUsrVacunacion.h"

namespace vk::ModUsrVacunacion {

namespace {

template <class F>
std::optional<int> enteroONulo(const F& f, int i)
{
    if (f.esNulo(i))
        return std::nullopt;
    return int(f.entero(i));
}

// A row of a statement that selects VK_COLUMNAS_ENTRADA, read by position in that order
// (a schedule is read at every proposal: the names need not be looked up). F is a
// stored row or one read in place.
template <class F>
EntradaEsquema leerEntrada(const F& f)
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

// The counts, the schedule and the history are read at every proposal: their rows are
// read in place by position.
bool CargarDatosVacuna(const QString& codVacuna, DatosVacuna& datos)
{
    datos = DatosVacuna();
    if (!gConexion.recorrerCursor(
            QStringLiteral("SELECT intCantAdi, intCantidosis, intCantiref FROM tblVacunas WHERE strCodVacuna = ?"),
            {codVacuna}, [&](const FilaCursor& f) {
                datos.existe = true;
                datos.cuentas.intCantAdi = int(f.entero(0));
                datos.cuentas.intCantidosis = int(f.entero(1));
                datos.cuentas.intCantiref = int(f.entero(2));
                return false;
            }))
        return false;
    const bool ok = gConexion.recorrerCursor(QStringLiteral("SELECT " VK_COLUMNAS_ENTRADA
                                                            " FROM tblEsquemasVac WHERE strCodVacuna = ?"
                                                            " ORDER BY strCodTipoApli, intValorApli"),
                                             {codVacuna}, [&](const FilaCursor& f) {
                                                 datos.esquema.append(leerEntrada(f));
                                                 return true;
                                             });
    if (!ok)
        datos.esquema.clear();
    return ok;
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
    const bool ok = gConexion.recorrerCursor(
        QStringLiteral("SELECT strFechaVacuna, strCodTipoApli, intValorApli FROM tblHistoria_Vac"
                       " WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ?"
                       " ORDER BY strCodTipoApli, intValorApli"),
        {strNumDoc, strCodTipoId, codVacuna}, [&](const FilaCursor& f) {
            historia.append(AplicacionRegistrada{f.texto(0), f.texto(1), int(f.entero(2))});
            return true;
        });
    if (!ok)
        historia.clear();
    return ok;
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
