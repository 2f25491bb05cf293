#include "PoblacionVacunada.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "FiltrosCoberturas.h"
#include "ModGeneral.h"
#include "TablasTrabajo.h"

#include <QRegularExpression>
#include <algorithm>

namespace vk::ModReportes {

namespace {

// Schedule entries shown by the lists, and held by the header table.
constexpr int kColumnasLista = 8;
constexpr int kColumnasEncabezado = 9;

int& contadorSentencias()
{
    static int n = 0;
    return n;
}

bool ejecutar(const QString& sql, const QVariantList& v = {})
{
    ++contadorSentencias();
    return gConexion.ejecutar(sql, v);
}

bool recorrer(const QString& sql, const QVariantList& v, const std::function<bool(const FilaCursor&)>& f)
{
    ++contadorSentencias();
    return gConexion.recorrerCursor(sql, v, f);
}

bool insertar(const QString& tabla, const QStringList& columnas, const QList<QVariantList>& filas)
{
    if (filas.isEmpty())
        return true;
    ++contadorSentencias();
    return gConexion.insertarFilas(tabla, columnas, filas);
}

// A failed step: its message through the common reporter, and the build ends.
bool fallo(const char* procedimiento)
{
    Mostrar_Error(QStringLiteral("ModReportes(") + QLatin1String(procedimiento) + QLatin1Char(')'));
    return false;
}

// Drops the work table of this connection (a missing one is no failure) and makes
// it again with `columnas`.
bool rehacerTabla(const QString& nombre, const QString& columnas)
{
    ++contadorSentencias();
    if (!gConexion.eliminarTablaSiExiste(tablaPrivada(nombre)))
        return false;
    olvidarTablaTrabajo(nombre);
    if (!ejecutar(QStringLiteral("CREATE TEMPORARY TABLE ") + tablaPrivada(nombre) + QStringLiteral(" (") + columnas +
                  QLatin1Char(')')))
        return false;
    return registrarTablaTrabajo(nombre);
}

// The person columns of the population, in the order of the list tables' first
// twenty columns (the locality's code kept apart, its name listed).
const QStringList& columnasPersona()
{
    static const QStringList c{"NUM_DOC", "TIPO_DOC", "APELLIDO1", "APELLIDO2", "NOMBRE1", "NOMBRE2", "SEXO",
                               "EMBARAZADA", "FECHA_NAC", "EDAD", "UNI_EDAD", "TELEFONO", "DIRECCION", "COD_DEPTO",
                               "COD_MPIO", "REGIMEN", "COD_ADMIN", "ZONA", "LOCALI", "COD_AREA"};
    return c;
}
constexpr int kPosEmbarazada = 7;
constexpr int kPosFechaNac = 8;
constexpr int kPosEdad = 9;
constexpr int kPosUnidad = 10;

// ------------------------------------------------------------------ the population

// The active persons of the chosen age group who pass the request's filters:
// the conditions on tblUsuarios that follow "FROM tblUsuarios …" of a read. The
// population and its doses are each read with them in one statement, so neither
// goes through a work table first.
bool condicionesPoblacion(const PeticionReporte& p, SentenciaPersonas& s)
{
    const GrupoEdadElegido& g = p.grupoEdadXVac;
    Filtro_Edad_Usuarios(s, g.edadIni, g.unidadIni, g.edadFin, g.unidadFin, g.sexo, g.embarazo, g.codigo);
    return Filtros_Coberturas_Det(s, p);  // a failure is reported there
}

// The population with its identification, contact and residence data, in the
// order of the lists' person columns (the locality's name listed).
QString lecturaPoblacion()
{
    return QStringLiteral(
        "SELECT tblUsuarios.strNumDoc, tblUsuarios.strCodTipoId, tblUsuarios.strApellido1, tblUsuarios.strApellido2, "
        "tblUsuarios.strNombre1, tblUsuarios.strNombre2, tblUsuarios.strSexo, tblUsuarios.logEmbarazada, "
        "tblUsuarios.dtmFecNac, tblUsuarios.intValorEdad, tblUsuarios.strUnidadMediEdad, tblUsuarios.strTelsUsu, "
        "tblUsuarios.strDirUsu, tblUsuarios.strCodDepto, tblUsuarios.strCodMpio, tblUsuarios.strCodTipoUsr, "
        "tblUsuarios.strCodAdmin, tblUsuarios.strZona, tblLocalidades.strNomLocali, tblUsuarios.strCodArea "
        "FROM tblUsuarios LEFT JOIN tblLocalidades ON tblUsuarios.strCodLocali = tblLocalidades.strCodLocali "
        "AND tblUsuarios.strCodMpio = tblLocalidades.strCodMpio "
        "AND tblUsuarios.strCodSubReg = tblLocalidades.strCodSubReg "
        "AND tblUsuarios.strCodDepto = tblLocalidades.strCodDepto "
        "AND tblUsuarios.strCodRegion = tblLocalidades.strCodRegion "
        "AND tblUsuarios.strCodPais = tblLocalidades.strCodPais");
}

// Every recorded dose of the vaccine of the persons of the population, whether
// applied at an institution or taken from the person's card, whatever its date.
QString lecturaDosis()
{
    return QStringLiteral("SELECT tblHistoria_Vac.strCodTipoId, tblHistoria_Vac.strNumDoc, "
                          "tblHistoria_Vac.strCodTipoApli, tblHistoria_Vac.intValorApli, "
                          "tblHistoria_Vac.strFechaVacuna FROM tblUsuarios INNER JOIN tblHistoria_Vac "
                          "ON tblHistoria_Vac.strCodTipoId = tblUsuarios.strCodTipoId "
                          "AND tblHistoria_Vac.strNumDoc = tblUsuarios.strNumDoc");
}

QString clavePersona(const QString& tipo, const QString& num)
{
    return tipo + QChar(0x1f) + num;
}

struct Persona {
    QVariantList fila;  // the twenty person columns
    QList<DosisPersona> dosis;
};

QVariant textoONulo(const FilaCursor& f, int i)
{
    return f.esNulo(i) ? QVariant() : QVariant(f.texto(i));
}

}  // namespace

// ==================================================================== the rule

bool antesEnEsquema(const QString& tipoA, int numeroA, const QString& tipoB, int numeroB)
{
    const int c = QString::compare(tipoA, tipoB);
    return c < 0 || (c == 0 && numeroA < numeroB);
}

void ordenarEsquema(QList<EntradaEsquema>& esquema)
{
    std::stable_sort(esquema.begin(), esquema.end(), [](const EntradaEsquema& a, const EntradaEsquema& b) {
        return antesEnEsquema(a.strCodTipoApli, a.intValorApli, b.strCodTipoApli, b.intValorApli);
    });
}

const DosisPersona* ultimaDosis(const QList<DosisPersona>& dosis)
{
    const DosisPersona* u = nullptr;
    for (const DosisPersona& d : dosis)
        if (!u || !antesEnEsquema(d.tipo, d.numero, u->tipo, u->numero))
            u = &d;
    return u;
}

qint64 transcurridoEn(const QString& unidad, const QDate& desde, const QDate& hasta)
{
    if (unidad == QLatin1String("D"))
        return desde.daysTo(hasta);
    if (unidad == QLatin1String("M"))
        return (qint64(hasta.year()) * 12 + hasta.month()) - (qint64(desde.year()) * 12 + desde.month());
    if (unidad == QLatin1String("A"))
        return qint64(hasta.year()) - desde.year();
    return 0;
}

bool UltimaAplicacion_OK(const QList<EntradaEsquema>& esquema, const DosisPersona& ultima, int edad,
                         const QString& unidadEdad, const QDate& hoy, bool* ok)
{
    if (ok)
        *ok = true;
    auto igual = [&](const EntradaEsquema& e) {
        return e.strCodTipoApli == ultima.tipo && e.intValorApli == ultima.numero;
    };
    // the schedule's end: nothing more is due, whenever it was given
    if (!esquema.isEmpty() && igual(esquema.last()))
        return true;
    // the entry after the last dose; none (a dose outside the schedule) is not up to date
    qsizetype i = 0;
    while (i < esquema.size() && !igual(esquema[i]))
        ++i;
    if (i + 1 >= esquema.size())
        return false;
    const EntradaEsquema& siguiente = esquema[i + 1];
    const QDate fecha = leerFecha(ultima.fecha);
    if (!fecha.isValid()) {
        if (ok)
            *ok = false;
        return false;
    }
    // a count equal to the interval means the next dose is due
    if (transcurridoEn(siguiente.strMedida_Intervalo, fecha, hoy) < siguiente.intIntervalo.value_or(0))
        return true;
    // due: missing only while the age lies in the next entry's window
    return !ModUsrVacunacion::EdadEnVentana(siguiente, edad, unidadEdad);
}

QString encabezadoAplicacion(const QString& tipo, int numero)
{
    QString palabra = tipo;
    if (tipo == QLatin1String("A"))
        palabra = QStringLiteral("ADICIONAL");
    else if (tipo == QLatin1String("D"))
        palabra = QStringLiteral("DOSIS");
    else if (tipo == QLatin1String("R"))
        palabra = QStringLiteral("REF.");
    return palabra + QString::number(numero);
}

QString InvertirFecha(const QString& fecha)
{
    static const QRegularExpression guardada(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})$"));
    const auto m = guardada.match(fecha);
    if (!m.hasMatch())
        return fecha;
    return m.captured(3) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') + m.captured(1);
}

int sentenciasUltimaLista()
{
    return contadorSentencias();
}

// ==================================================================== the builders

namespace {

// Reads the population and its doses, judges every person, and writes the
// user's rows of the list: up to date (`vacunados`) or not.
bool construirLista(const PeticionReporte& p, const QDate& hoyPedido, bool vacunados)
{
    contadorSentencias() = 0;
    const char* donde = vacunados ? "Poblacion_Vacunada" : "Poblacion_SinVacunar";
    const QString lista = vacunados ? QStringLiteral("tmp_PobVacunada") : QStringLiteral("rpt_PobSinVacunar");
    const QDate hoy = hoyPedido.isValid() ? hoyPedido : fechaHoy();

    // the user's rows of the last run go first: a failed run leaves none
    if (!ejecutar(QStringLiteral("DELETE FROM ") + lista + QStringLiteral(" WHERE strGUI = ?"), {p.usuario}))
        return fallo(donde);

    // the schedule, once, in schedule order
    DatosVacuna vacuna;
    ++contadorSentencias();
    if (!ModUsrVacunacion::CargarDatosVacuna(p.vacuna, vacuna))
        return fallo("Traer_UsrsVacsCompletos");
    QList<EntradaEsquema> esquema = vacuna.esquema;
    ordenarEsquema(esquema);

    SentenciaPersonas poblacion, dosis;
    poblacion.agregar(lecturaPoblacion());
    dosis.agregar(lecturaDosis());
    if (!condicionesPoblacion(p, poblacion) || !condicionesPoblacion(p, dosis))
        return false;
    dosis.agregar(QStringLiteral(" AND tblHistoria_Vac.strCodVacuna = ?"), {p.vacuna});

    // the population, then its doses, each in one read
    QList<Persona> personas;
    QHash<QString, qsizetype> posicion;
    if (!recorrer(poblacion.sql, poblacion.valores, [&](const FilaCursor& f) {
            Persona x;
            x.fila.reserve(columnasPersona().size());
            for (int i = 0; i < columnasPersona().size(); ++i) {
                if (f.esNulo(i))
                    x.fila << QVariant();
                else if (i == kPosEmbarazada)
                    x.fila << QVariant(f.logico(i));
                else if (i == kPosEdad)
                    x.fila << QVariant(int(f.entero(i)));
                else if (i == kPosFechaNac)
                    x.fila << QVariant(InvertirFecha(f.texto(i)));
                else
                    x.fila << textoONulo(f, i);
            }
            posicion.insert(clavePersona(f.texto(1), f.texto(0)), personas.size());
            personas << std::move(x);
            return true;
        }))
        return fallo("Traer_UsrsEdad");
    if (!recorrer(dosis.sql + QStringLiteral(" ORDER BY tblHistoria_Vac.strCodTipoId, tblHistoria_Vac.strNumDoc, "
                                              "tblHistoria_Vac.strFechaVacuna"),
                  dosis.valores, [&](const FilaCursor& f) {
                      const auto it = posicion.constFind(clavePersona(f.texto(0), f.texto(1)));
                      if (it != posicion.constEnd())
                          personas[*it].dosis.append({f.texto(2), int(f.entero(3)), f.texto(4)});
                      return true;
                  }))
        return fallo("Traer_UsrsAlgunaDosis");

    // the headers of the first entries of the schedule
    QStringList encabezados;
    for (const EntradaEsquema& x : esquema)
        encabezados << encabezadoAplicacion(x.strCodTipoApli, x.intValorApli);
    if (!rehacerTabla(QStringLiteral("tmp_Encab_Aplic"),
                      QStringLiteral("APLIC1 TEXT, APLIC2 TEXT, APLIC3 TEXT, APLIC4 TEXT, APLIC5 TEXT, APLIC6 TEXT, "
                                     "APLIC7 TEXT, APLIC8 TEXT, APLIC9 TEXT")))
        return fallo("Actualizar_Resultados");
    if (!esquema.isEmpty()) {
        QVariantList fila;
        QStringList columnas;
        for (int k = 0; k < kColumnasEncabezado; ++k) {
            columnas << QStringLiteral("APLIC%1").arg(k + 1);
            fila << (k < encabezados.size() ? encabezados[k] : QString());
        }
        if (!insertar(tablaPrivada(QStringLiteral("tmp_Encab_Aplic")), columnas, {fila}))
            return fallo("Actualizar_Resultados");
    }

    // the rule, person by person, in memory
    QList<QVariantList> filas;
    for (Persona& x : personas) {
        bool alDia = false;
        if (const DosisPersona* u = ultimaDosis(x.dosis)) {
            bool ok = true;
            alDia = UltimaAplicacion_OK(esquema, *u, x.fila[kPosEdad].toInt(), x.fila[kPosUnidad].toString(), hoy, &ok);
            if (!ok) {
                Err().fijar(ClaseError::Otro, QStringLiteral("La fecha de la última dosis (%1) de la persona %2 %3 "
                                                             "no es una fecha válida")
                                                  .arg(u->fecha, x.fila[1].toString(), x.fila[0].toString()));
                return fallo("UltimaAplicacion_OK");
            }
        }
        if (alDia != vacunados)
            continue;
        QVariantList fila = x.fila;
        for (int k = 0; k < kColumnasLista; ++k)
            fila << (k < encabezados.size() ? QVariant(encabezados[k]) : QVariant(QString()));
        QVariantList fechas(kColumnasLista);
        for (const DosisPersona& d : x.dosis)
            for (int k = 0; k < kColumnasLista && k < esquema.size(); ++k)
                if (esquema[k].strCodTipoApli == d.tipo && esquema[k].intValorApli == d.numero)
                    fechas[k] = InvertirFecha(d.fecha);
        fila += fechas;
        fila << p.usuario;
        filas << std::move(fila);
    }

    QStringList columnas = columnasPersona();
    for (int k = 1; k <= kColumnasLista; ++k)
        columnas << QStringLiteral("NOMAPLIC%1").arg(k);
    for (int k = 1; k <= kColumnasLista; ++k)
        columnas << QStringLiteral("APLIC%1").arg(k);
    columnas << QStringLiteral("strGUI");
    if (!insertar(lista, columnas, filas))
        return fallo(donde);
    return true;
}

}  // namespace

ResultadoConstructor Poblacion_Vacunada(const PeticionReporte& p, const QDate& hoy)
{
    return construirLista(p, hoy, true) ? ResultadoConstructor::Exito : ResultadoConstructor::FalloInformado;
}

ResultadoConstructor Poblacion_SinVacunar(const PeticionReporte& p, const QDate& hoy)
{
    return construirLista(p, hoy, false) ? ResultadoConstructor::Exito : ResultadoConstructor::FalloInformado;
}

void registrarListasPoblacion(RegistroConstructores& constructores)
{
    constructores.insert(16, {[](const PeticionReporte& p) { return Poblacion_SinVacunar(p); },
                              {QStringLiteral("rpt_PobSinVacunar")}});
    constructores.insert(17, {[](const PeticionReporte& p) { return Poblacion_Vacunada(p); },
                              {QStringLiteral("tmp_PobVacunada")}});
}

}  // namespace vk::ModReportes
