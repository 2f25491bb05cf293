// Thin loaders of the data the rules work on: a vaccine's counts and schedule and a
// person's recorded applications of it. Values are always bound.
#include "Conexion.h"
#include "ModUsrVacunacion.h"

namespace vk::ModUsrVacunacion {

namespace {

std::optional<int> enteroONulo(const Fila& f, QStringView columna)
{
    if (f.esNulo(columna))
        return std::nullopt;
    return int(f.entero(columna));
}

EntradaEsquema leerEntrada(const Fila& f)
{
    EntradaEsquema e;
    e.strCodTipoApli = f.texto(u"strCodTipoApli");
    e.intValorApli = int(f.entero(u"intValorApli"));
    e.intIntervalo = enteroONulo(f, u"intIntervalo");
    e.strMedida_Intervalo = f.texto(u"strMedida_Intervalo");
    e.intEdad_I = enteroONulo(f, u"intEdad_I");
    e.strMedida_Edad_I = f.texto(u"strMedida_Edad_I");
    e.intEdad_F = enteroONulo(f, u"intEdad_F");
    e.strMedida_Edad_F = f.texto(u"strMedida_Edad_F");
    return e;
}

const QString kColumnasEntrada = QStringLiteral(
    "strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, intEdad_I, strMedida_Edad_I, "
    "intEdad_F, strMedida_Edad_F");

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
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT ") + kColumnasEntrada +
                                                QStringLiteral(" FROM tblEsquemasVac WHERE strCodVacuna = ?"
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
        QStringLiteral("SELECT ") + kColumnasEntrada +
            QStringLiteral(" FROM tblEsquemasVac WHERE strCodVacuna = ? AND strCodTipoApli = ? AND intValorApli = ?"),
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

}  // namespace vk::ModUsrVacunacion
