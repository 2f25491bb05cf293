// The per-table writers of the reference-table engine.
#include "ModActuali_tblBasicas.h"

#include "AvisosModulo.h"
#include "ErrorActual.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "procedimientos/Procedimientos.h"

#include <array>

namespace vk {

namespace {

// Builds the place name that Mostrar_Error receives, for example
// ModActuali_tblBasicas(ActualizarIPS). The argument is the writer's own name, so it must be
// changed together with the function.
QString ubicacion(const char* escritor)
{
    return QStringLiteral("ModActuali_tblBasicas(") + QLatin1String(escritor) + QLatin1Char(')');
}

// Registro::escribir takes whatever is neither an insert nor an update for a delete, so an unknown
// option has to be stopped here first.
bool opcionValida(int opcion)
{
    return opcion == kOpcionIngresar || opcion == kOpcionModificar || opcion == kOpcionEliminar;
}

// The end of a writer: the success message handed back, or the report of the
// failure under the writer's location. A delete refused by a reference is "in use"; with
// `reportarEnUso` false that refusal is left to the caller.
ResultadoEscritura terminar(bool ok, int opcion, const char* escritor, AvisosModulo& avisos,
                            bool reportarEnUso = true)
{
    if (ok) {
        avisarActualizacion(opcion, avisos);
        return ResultadoEscritura::Hecha;
    }
    // Worked out before the error is cleared or shown, because the return value still needs it.
    // Only a delete can be "in use": the same error class on an insert or update comes back as
    // Fallida.
    const bool enUso = opcion == kOpcionEliminar && Err().clase == ClaseError::Restriccion;
    // When the caller words the refusal itself, the error is emptied so that it does not linger in
    // Err(); the EnUso result is then its only trace.
    if (enUso && !reportarEnUso)
        Err().limpiar();
    else
        Mostrar_Error(ubicacion(escritor));
    return enUso ? ResultadoEscritura::EnUso : ResultadoEscritura::Fallida;
}

// marcadores(3) gives "?, ?, ?", one placeholder for each value to bind; zero gives an empty text.
QString marcadores(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m.append(QStringLiteral("?"));
    return m.join(QStringLiteral(", "));
}

// With columns a and b and " AND " as the joiner the result is "a = ? AND b = ?". Values must be
// bound in the same order as the columns. The names enter the SQL text as they are, so callers
// pass literals or a name returned by columnaRegistrada.
QString igualdades(const QStringList& columnas, const QString& union_)
{
    QStringList partes;
    for (const QString& c : columnas)
        partes.append(c + QStringLiteral(" = ?"));
    return partes.join(union_);
}

// An update or a delete that meets no row has written nothing: that is no success.
bool ejecutarSobreFila(const QString& sql, const QVariantList& valores, const QString& queNoExiste)
{
    qint64 afectadas = 0;
    if (!gConexion.ejecutar(sql, valores, &afectadas))
        return false;
    if (afectadas == 0) {
        // The statement itself succeeded, so the error has to be set by hand for terminar to have
        // something to report. The class Otro makes a delete of a missing row end as Fallida, not
        // as EnUso.
        Err().fijar(ClaseError::Otro, queNoExiste);
        return false;
    }
    return true;
}

// One row of a table: its key and its data columns, with their values.
struct Registro {
    QString tabla;
    // clave pairs with valoresClave, and datos with valoresDatos, by position alone. A column
    // added to one list needs its value at the same place in the other, or the statement binds
    // values to the wrong columns.
    QStringList clave;
    QVariantList valoresClave;
    QStringList datos;
    QVariantList valoresDatos;

    bool insertar() const
    {
        // Key columns come first and data columns second, the same order in which the values are
        // joined below. ActualizarEPS, for instance, gets "INSERT INTO tblEntidadesAdmin
        // (strCodPais, strCodAdmin, strNomAdmin) VALUES (?, ?, ?)".
        const QStringList columnas = clave + datos;
        return gConexion.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabla, columnas.join(QStringLiteral(", ")), marcadores(columnas.size())),
                                  valoresClave + valoresDatos);
    }
    bool modificar() const
    {
        // The data values are bound before the key values because the SET placeholders precede
        // those of WHERE, the reverse of insertar. The key is only searched for and never
        // assigned, so an update cannot give a row a new code.
        return ejecutarSobreFila(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                     .arg(tabla, igualdades(datos, QStringLiteral(", ")),
                                          igualdades(clave, QStringLiteral(" AND "))),
                                 valoresDatos + valoresClave,
                                 QStringLiteral("No existe el registro que se quiere actualizar"));
    }
    bool eliminar() const
    {
        // Uses the key alone. The data lists are ignored, which lets a writer build one full
        // record whatever the option is.
        return ejecutarSobreFila(
            QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, igualdades(clave, QStringLiteral(" AND "))),
            valoresClave, QStringLiteral("No existe el registro que se quiere eliminar"));
    }
    bool escribir(int opcion) const
    {
        switch (opcion) {
        case kOpcionIngresar: return insertar();
        case kOpcionModificar: return modificar();
        // Everything else deletes, so opcionValida must have accepted the option before this
        // point.
        default: return eliminar();
        }
    }
};

// Common path of the single-row writers: check the option, run the statement, let terminar turn
// the outcome into a message and a result. An invalid option returns Negada without a statement or
// a message.
ResultadoEscritura escribirRegistro(const Registro& r, int opcion, const char* escritor, AvisosModulo& avisos,
                                    bool reportarEnUso = true)
{
    if (!opcionValida(opcion))
        return ResultadoEscritura::Negada;
    return terminar(r.escribir(opcion), opcion, escritor, avisos, reportarEnUso);
}

// ---------------------------------------------------------------- geography

const std::array<const char*, 7> kClavesGeo = {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg",
                                               "strCodMpio", "strCodLocali", "strCodArea"};

// One geography level. hija and conHijos are either both set or both null, and ActualizarTablasGeo
// tests only hija before it shows conHijos, so they must be filled in together.
struct NivelGeo {
    const char* tabla;
    int columnasClave;      // how many of kClavesGeo make its key
    const char* puntos;     // its map points
    const char* hija;       // the level below, or nullptr
    const char* conHijos;   // the refusal while it has children
};

// Where a level names a child table, the child's key is the parent's key plus one column:
// tblDeptos has 3 and tblSubReg 4. That is why the parent's codes can filter the child.
// ActualizarTablasGeo also recognises regions, localities and areas by the counts 2, 6 and 7, so
// these must stay unique.
const NivelGeo kNivelesGeo[] = {
    {"tblRegiones", 2, "tblcaractreg", nullptr, nullptr},
    {"tblDeptos", 3, "tblcaractdepto", "tblSubReg",
     "No es posible eliminar este departamento porque tiene subregiones relacionadas."},
    {"tblSubReg", 4, "tblcaractsubreg", "tblMpios",
     "No es posible eliminar esta subregion porque tiene municipios relacionados."},
    {"tblMpios", 5, "tblcaractmpio", "tblLocalidades",
     "No es posible eliminar este municipio porque tiene localidades relacionadas."},
    {"tblLocalidades", 6, "tblcaractlocali", "tblAreas",
     "No es posible eliminar esta localidad porque tiene areas relacionadas."},
    {"tblAreas", 7, "tblcaractarea", nullptr, nullptr},
};

// Matches without regard to case or surrounding spaces, so " TBLMPIOS " finds tblMpios. The
// pointer refers to the constant table above and needs no release; nullptr means the name is not a
// geography level.
const NivelGeo* nivelGeo(const QString& tabla)
{
    for (const NivelGeo& n : kNivelesGeo)
        if (tabla.trimmed().compare(QLatin1String(n.tabla), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

// clavesGeo(3) gives strCodPais, strCodRegion and strCodDepto. n must not exceed the 7 names in
// kClavesGeo, since the index is not checked.
QStringList clavesGeo(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r.append(QLatin1String(kClavesGeo[size_t(i)]));
    return r;
}

}  // namespace

// An unknown option gives an empty text, which avisarActualizacion takes as "show nothing".
QString mensajeActualizacion(int opcion)
{
    if (opcion == kOpcionIngresar || opcion == kOpcionModificar)
        return QStringLiteral("Actualización exitosa");
    if (opcion == kOpcionEliminar)
        return QStringLiteral("Eliminación exitosa");
    return QString();
}

void avisarActualizacion(int opcion, AvisosModulo& avisos)
{
    if (const QString t = mensajeActualizacion(opcion); !t.isEmpty())
        avisos.informar(t, Icono::Informacion);
}

ResultadoEscritura ActualizarVacuna(const QString& codigo, const QString& nombre, int cantDosis, int cantRefuerzos,
                                    int cantAdicionales, bool aplicaEmbarazo, const QString& observaciones,
                                    bool programa, double factorPerdida, const QString& tipoApliDesde,
                                    int numApliDesde, const QString& tipoApliHasta, int numApliHasta,
                                    const QString& codInsumo, bool principal, int opcion, AvisosModulo& avisos)
{
    // Columns and values are matched by position, 14 data columns to 14 values. An update rewrites
    // all of them, so the caller must pass the current value of every field, not just the changed
    // ones.
    const Registro r{QStringLiteral("tblVacunas"),
                     {QStringLiteral("strCodVacuna")},
                     {codigo},
                     {QStringLiteral("strNomVacuna"), QStringLiteral("intCantidosis"), QStringLiteral("intCantiref"),
                      QStringLiteral("intCantAdi"), QStringLiteral("logAplienbar"), QStringLiteral("strObserva"),
                      QStringLiteral("logKEV"), QStringLiteral("intFactorPerdida"),
                      QStringLiteral("strTipoApli_desde"), QStringLiteral("intNumApli_desde"),
                      QStringLiteral("strTipoApli_hasta"), QStringLiteral("intNumApli_hasta"),
                      QStringLiteral("strCodInsumo"), QStringLiteral("logPpal")},
                     {nombre, cantDosis, cantRefuerzos, cantAdicionales, aplicaEmbarazo, observaciones, programa,
                      factorPerdida, tipoApliDesde, numApliDesde, tipoApliHasta, numApliHasta, codInsumo, principal}};
    return escribirRegistro(r, opcion, "ActualizarVacuna", avisos);
}

ResultadoEscritura ActualizarEsquemaVac(const QString& codVacuna, int intervalo, const QString& medidaIntervalo,
                                        int edadIni, const QString& medidaEdadIni, int edadFin,
                                        const QString& medidaEdadFin, const QString& tipoApli, int numero,
                                        int opcion, AvisosModulo& avisos)
{
    // The key is the vaccine, the application type and its number, although the last two arrive
    // late in the parameter list. An update with another type or number therefore looks for a
    // different row; to move an entry, delete it and insert it again.
    const Registro r{QStringLiteral("tblEsquemasVac"),
                     {QStringLiteral("strCodVacuna"), QStringLiteral("strCodTipoApli"), QStringLiteral("intValorApli")},
                     {codVacuna, tipoApli, numero},
                     {QStringLiteral("intIntervalo"), QStringLiteral("strMedida_Intervalo"), QStringLiteral("intEdad_I"),
                      QStringLiteral("strMedida_Edad_I"), QStringLiteral("intEdad_F"),
                      QStringLiteral("strMedida_Edad_F")},
                     {intervalo, medidaIntervalo, edadIni, medidaEdadIni, edadFin, medidaEdadFin}};
    return escribirRegistro(r, opcion, "ActualizarEsquemaVac", avisos);
}

ResultadoEscritura ActualizarGrupoEdad(const QString& codigo, const QString& nombre, int edadIni, int edadFin,
                                       const QString& genero, const QString& embarazo, const QString& medidaIni,
                                       const QString& medidaFin, int opcion, AvisosModulo& avisos)
{
    const Registro r{QStringLiteral("tblGruposEdad_Todos"),
                     {QStringLiteral("strCodGrupoEdad")},
                     {codigo},
                     {QStringLiteral("strNomGrupoEdad"), QStringLiteral("intEdadIni"), QStringLiteral("intEdadFin"),
                      QStringLiteral("strGenero"), QStringLiteral("strEmbarazadas"), QStringLiteral("strMediEdad_I"),
                      QStringLiteral("strMediEdad_F")},
                     {nombre, edadIni, edadFin, genero, embarazo, medidaIni, medidaFin}};
    // The final false keeps a refused delete quiet: the caller gets EnUso and has to tell the user
    // itself.
    return escribirRegistro(r, opcion, "ActualizarGrupoEdad", avisos, false);
}

ResultadoEscritura ActualizarGrupoEdadxVac(const QString& codVacuna, const QString& codGrupoEdad, bool resumen,
                                           bool otrosProp, int opcion, AvisosModulo& avisos)
{
    // The write goes through a procedure function and not through escribirRegistro, so the option
    // check is made here.
    if (!opcionValida(opcion))
        return ResultadoEscritura::Negada;
    return terminar(sp_ActualizarGrupoEdadXVac(codVacuna, codGrupoEdad, resumen, otrosProp, opcion), opcion,
                    "ActualizarGrupoEdadxVac", avisos);
}

// One row serves two definitions, "H" through logHistoria and "R" through logResumen. Adding sets
// the flag of the given definition; deleting clears it and drops the row when the other flag is
// not set. With both set, deleting "R" leaves the row with logHistoria alone, and deleting "H"
// afterwards removes it.
ResultadoEscritura ActualizarEsquemaTer(const QString& tipo, const QString& codGrupoEdad, const QString& codVacuna,
                                        const QString& tipoApli, int numero, int opcion, AvisosModulo& avisos)
{
    const bool historia = tipo == QLatin1String("H");
    // The type is compared exactly, so "h" is refused. Modifying is refused too, since a row here
    // is only added to or taken out of a definition.
    if ((!historia && tipo != QLatin1String("R")) || (opcion != kOpcionIngresar && opcion != kOpcionEliminar))
        return ResultadoEscritura::Negada;
    const QString propia = historia ? QStringLiteral("logHistoria") : QStringLiteral("logResumen");
    const QString otra = historia ? QStringLiteral("logResumen") : QStringLiteral("logHistoria");
    const QString condicion = QStringLiteral(" WHERE strCodGrupoEdad = ? AND strCodvacuna = ? AND strCodTipoApli = ? "
                                             "AND intValorApli = ?");
    // The order serves two uses: the four placeholders of condicion and the first four columns of
    // the INSERT below.
    const QVariantList clave{codGrupoEdad, codVacuna, tipoApli, numero};
    // Kept in a lambda so that the early returns still reach terminar, and so that the transaction
    // object is gone before any message is shown.
    auto cuerpo = [&]() {
        Transaccion tx;
        bool ok = true;
        if (opcion == kOpcionIngresar) {
            // The read decides between UPDATE and INSERT, because the other definition may already
            // have created the row. ok separates a failed read from a row that does not exist.
            const auto fila =
                gConexion.primeraFila(QStringLiteral("SELECT intValorApli FROM tblEsquemasTer") + condicion, clave, &ok);
            if (!ok)
                return false;
            // Only this definition's flag is written, so the other keeps its value. Adding the
            // same entry twice just sets the flag again and makes no second row.
            if (fila)
                ok = gConexion.ejecutar(QStringLiteral("UPDATE tblEsquemasTer SET %1 = ?").arg(propia) + condicion,
                                        QVariantList{true} + clave);
            else
                ok = gConexion.ejecutar(
                    QStringLiteral("INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli, "
                                   "intValorApli, logHistoria, logResumen) VALUES (?, ?, ?, ?, ?, ?)"),
                    clave + QVariantList{historia, !historia});
        } else {
            // The row goes once neither definition keeps it (a flag never set counts as clear).
            const auto conOtra = gConexion.primeraFila(
                QStringLiteral("SELECT intValorApli FROM tblEsquemasTer") + condicion +
                    QStringLiteral(" AND (%1 IS NULL OR %1 = ?)").arg(otra),
                clave + QVariantList{false}, &ok);
            // Without this check a failed read would look like "the other flag is set" and go on
            // to the UPDATE.
            if (!ok)
                return false;
            // conOtra holds a row when the other flag is clear, hence the DELETE. No result means
            // that the other definition still uses the row, or that there is no row, in which case
            // the UPDATE changes nothing and still succeeds.
            ok = conOtra ? gConexion.ejecutar(QStringLiteral("DELETE FROM tblEsquemasTer") + condicion, clave)
                         : gConexion.ejecutar(QStringLiteral("UPDATE tblEsquemasTer SET %1 = ?").arg(propia) +
                                                  condicion,
                                              QVariantList{false} + clave);
        }
        // confirmar is called only after a successful write, and its own failure makes the whole
        // operation fail.
        return ok && tx.confirmar();
    };
    return terminar(cuerpo(), opcion, "ActualizarEsquemaTer", avisos);
}

ResultadoEscritura ActualizarContrainXUsr(const QString& numDoc, const QString& tipoId, const QString& codEvento,
                                          int opcion, AvisosModulo& avisos)
{
    if (opcion == kOpcionModificar)
        return ResultadoEscritura::Hecha;  // a contraindication has nothing to change
    // The type "C" is written on insert but is not part of the key, so a delete removes the rows
    // of this person and event whatever type they carry.
    const Registro r{QStringLiteral("tblContrainPreca"),
                     {QStringLiteral("strNumDoc"), QStringLiteral("strCodTipoId"), QStringLiteral("strCodEvento")},
                     {numDoc, tipoId, codEvento},
                     {QStringLiteral("strCodTipoContraI")},
                     {QStringLiteral("C")}};
    return escribirRegistro(r, opcion, "ActualizarContrainXUsr", avisos);
}

// Tells whether the child table has rows under the given place. false means either "none" or
// "could not be checked"; only *ok tells them apart, so a caller about to delete must look at it.
bool VerificarRegistrosRelacionados(const QString& tablaHija, const QString& pais, const QString& region,
                                    const QString& depto, const QString& subReg, const QString& mpio,
                                    const QString& locali, bool* ok)
{
    bool bien = false;
    bool hay = false;
    // The name becomes part of the SQL text, so only the form returned by tablaRegistrada is used.
    // If it returns nothing, bien stays false and the failure is reported below.
    if (const auto t = tablaRegistrada(tablaHija)) {
        const QString codigos[] = {pais, region, depto, subReg, mpio, locali};
        QStringList partes;
        QVariantList valores;
        // Codes are taken from the country down and the loop stops at the first empty one,
        // ignoring those after it. With country "1", region "2" and an empty department, the
        // filter is "strCodPais = ? AND strCodRegion = ?".
        for (int i = 0; i < 6 && !codigos[i].isEmpty(); ++i) {
            partes.append(QLatin1String(kClavesGeo[size_t(i)]) + QStringLiteral(" = ?"));
            valores.append(codigos[i]);
        }
        QString sql = QStringLiteral("SELECT * FROM ") + *t;
        // An empty country leaves no filter at all, so a row anywhere in the table counts as
        // related.
        if (!partes.isEmpty())
            sql += QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
        bien = true;
        hay = gConexion.primeraFila(sql, valores, &bien).has_value();
    }
    if (!bien)
        Mostrar_Error(ubicacion("VerificarRegistrosRelacionados"));
    // The pointer is optional; callers that do not need the distinction may pass null.
    if (ok)
        *ok = bien;
    return bien && hay;
}

// The meaning of the last two codes depends on the level. decimo is the row's own code, except for
// regions, which take it from region. noveno is the locality code for areas, the locality type for
// localities, and is ignored elsewhere.
ResultadoEscritura ActualizarTablasGeo(const QString& tabla, const QString& columnaNombre, const QString& nombre,
                                       const QString& pais, const QString& region, const QString& depto,
                                       const QString& subReg, const QString& mpio, const QString& noveno,
                                       const QString& decimo, int opcion, AvisosModulo& avisos)
{
    const NivelGeo* nivel = nivelGeo(tabla);
    if (!nivel) {
        // Called only for the error it may leave in Err(). If there is none, as for a registered
        // table that is not a geography level, the text below is set so that the report is not
        // empty.
        tablaRegistrada(tabla);
        if (!Err().hay())
            Err().fijar(ClaseError::Sintaxis, QStringLiteral("%1 no es una tabla de la geografía").arg(tabla));
        Mostrar_Error(ubicacion("ActualizarTablasGeo"));
        return ResultadoEscritura::Fallida;
    }
    if (!opcionValida(opcion))
        return ResultadoEscritura::Negada;
    const QString nombreTabla = QLatin1String(nivel->tabla);
    // The name column comes from the caller and goes into the SQL text, so it must be registered
    // for this table; the returned form is the one used.
    const auto colNombre = columnaRegistrada(nombreTabla, columnaNombre);
    if (!colNombre) {
        Mostrar_Error(ubicacion("ActualizarTablasGeo"));
        return ResultadoEscritura::Fallida;
    }
    const bool localidades = nivel->columnasClave == 6;
    const bool areas = nivel->columnasClave == 7;
    // The codes of the levels above, then the row's own code in its level's place.
    QVariantList codigos{pais, region, depto, subReg, mpio, areas ? noveno : QString()};
    // Cuts the list to the levels above the row, then the next line adds its own code. For
    // tblDeptos (3) it keeps country and region and adds decimo; for tblAreas (7) it keeps all
    // six, noveno last, and adds decimo. The result has as many values as clave has columns.
    codigos = codigos.mid(0, nivel->columnasClave - 1);
    codigos.append(nivel->columnasClave == 2 ? region : decimo);
    const QStringList clave = clavesGeo(nivel->columnasClave);

    Registro r{nombreTabla, clave, codigos, {*colNombre}, {nombre}};
    // Localities carry one more data column than the other levels. Both lists grow together to
    // keep columns and values paired.
    if (localidades) {
        r.datos.append(QStringLiteral("strCodTipoLocal"));
        r.valoresDatos.append(noveno);
    }
    // Inserts and updates end here; the child check and the map points concern deletes only.
    if (opcion != kOpcionEliminar)
        return terminar(r.escribir(opcion), opcion, "ActualizarTablasGeo", avisos);

    if (nivel->hija) {
        QStringList c;
        for (const QVariant& v : codigos)
            c.append(v.toString());
        // Six codes are read below whatever the level, so the list is filled up with empty ones. A
        // department has three codes and three blanks, and the check on tblSubReg stops at the
        // first blank, filtering by the department's full key.
        while (c.size() < 6)
            c.append(QString());
        bool ok = false;
        const bool conHijos =
            VerificarRegistrosRelacionados(QLatin1String(nivel->hija), c[0], c[1], c[2], c[3], c[4], c[5], &ok);
        // VerificarRegistrosRelacionados has already reported the failure, so no second message is
        // given.
        if (!ok)
            return ResultadoEscritura::Negada;  // what cannot be checked is not deleted
        // Checked before the delete so that the user reads which kind of child stands in the way,
        // in the wording of the level.
        if (conHijos) {
            avisos.informar(QString::fromUtf8(nivel->conHijos), Icono::Critico);
            return ResultadoEscritura::Negada;
        }
    }
    // The place and its map points go in one transaction, and the chain stops at the first
    // failure, before confirmar. The place goes through eliminar, which fails when no row matches;
    // the points use ejecutar directly, because a place without points is normal.
    auto borrar = [&]() {
        Transaccion tx;
        return r.eliminar() &&
               gConexion.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2")
                                      .arg(QLatin1String(nivel->puntos), igualdades(clave, QStringLiteral(" AND "))),
                                  codigos) &&
               tx.confirmar();
    };
    // A place still used (persons, institutions registered there) is refused by the
    // database; the geography windows say so in their own words.
    return terminar(borrar(), opcion, "ActualizarTablasGeo", avisos, false);
}

ResultadoEscritura ActualizarIPS(const QString& pais, const QString& depto, const QString& mpio,
                                 const QString& codigo, const QString& nombre, const QString& gerente,
                                 const QString& direccion, const QString& telefonos, const QString& fax,
                                 const QString& email, bool informaVacunacion, bool predeterminada,
                                 const QString& oficialPrivado, bool activa, int citasDia,
                                 const QString& fechaHabilitacion, const QString& fechaCierre,
                                 const QString& tipoId, const QString& numId, int opcion, AvisosModulo& avisos)
{
    // Replaces an empty text by a single space for the contact fields and the two dates, so an
    // institution without a closing date is written with " " there. Code that reads these columns
    // must treat a space as "no value".
    auto blanco = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    // Country, department and municipality belong to the key. An update that passes a new
    // municipality searches under that municipality and does not move the old row.
    const Registro r{
        QStringLiteral("tblPrestador"),
        {QStringLiteral("strCodPais"), QStringLiteral("strCodDepto"), QStringLiteral("strCodMpio"),
         QStringLiteral("strCodPrestador")},
        {pais, depto, mpio, codigo},
        {QStringLiteral("strNomPrestador"), QStringLiteral("strGerente"), QStringLiteral("strDireccion"),
         QStringLiteral("strTelefonos"), QStringLiteral("strFax"), QStringLiteral("strEmail"),
         QStringLiteral("logInformanVac"), QStringLiteral("logPredeterminada"), QStringLiteral("strOfi_Pri"),
         QStringLiteral("logActiva"), QStringLiteral("intCitasDia"), QStringLiteral("dtmFechaHabilitacion"),
         QStringLiteral("dtmFechaCierre"), QStringLiteral("strTipoId"), QStringLiteral("strNumId")},
        {nombre, blanco(gerente), blanco(direccion), blanco(telefonos), blanco(fax), blanco(email), informaVacunacion,
         predeterminada, oficialPrivado, activa, citasDia, blanco(fechaHabilitacion), blanco(fechaCierre), tipoId,
         numId}};
    return escribirRegistro(r, opcion, "ActualizarIPS", avisos);
}

ResultadoEscritura ActualizarEPS(const QString& pais, const QString& codigo, const QString& nombre, int opcion,
                                 AvisosModulo& avisos)
{
    // The name is the only data column, so it is all an update can change.
    const Registro r{QStringLiteral("tblEntidadesAdmin"),
                     {QStringLiteral("strCodPais"), QStringLiteral("strCodAdmin")},
                     {pais, codigo},
                     {QStringLiteral("strNomAdmin")},
                     {nombre}};
    return escribirRegistro(r, opcion, "ActualizarEPS", avisos);
}

ResultadoEscritura ActualizarVacunador(const QString& codigo, const QString& nombre, const QString& codCargo,
                                       const QString& codTipoEdu, const QString& codPrestador, int opcion,
                                       AvisosModulo& avisos)
{
    // A vaccinator is found by institution and code together, so an update naming another
    // institution does not transfer the person.
    const Registro r{QStringLiteral("tblVacunadores"),
                     {QStringLiteral("strCodPrestador"), QStringLiteral("strCodVacunador")},
                     {codPrestador, codigo},
                     {QStringLiteral("strNomVacunador"), QStringLiteral("strCodCargo"), QStringLiteral("strCodTipoEdu")},
                     {nombre, codCargo, codTipoEdu}};
    return escribirRegistro(r, opcion, "ActualizarVacunador", avisos);
}

ResultadoEscritura ActualizarCantidadesMin(const QString& codPrestador, const QString& codInsumo, qint64 minimaOfi,
                                           qint64 minimaPri, qint64 actualOfi, qint64 actualPri,
                                           const QString& tipoInsumo, int opcion, AvisosModulo& avisos)
{
    // Not const, unlike the records of the other single-row writers, because an insert adds
    // columns to it below.
    Registro r{QStringLiteral("tblInsumos_CantiMinXIPS"),
               {QStringLiteral("strCodPrestador"), QStringLiteral("strCodInsumo")},
               {codPrestador, codInsumo},
               {QStringLiteral("lngCantMinima_Ofi"), QStringLiteral("lngCantMinima_Pri")},
               {minimaOfi, minimaPri}};
    // The current stock and the supply kind are written only when the row is created. On an update
    // these arguments are ignored, so changing the minimums leaves the stock figures as they are.
    if (opcion == kOpcionIngresar) {
        r.datos << QStringLiteral("lngCantiActual_Ofi") << QStringLiteral("lngCantiActual_Pri")
                << QStringLiteral("strTipoInsumo");
        r.valoresDatos << actualOfi << actualPri << tipoInsumo;
    }
    return escribirRegistro(r, opcion, "ActualizarCantidadesMin", avisos);
}

ResultadoEscritura ActualizarRangoCobXVac(const QString& codVacuna, const QString& codGrupoEdad,
                                          const QString& tipoApli, int numero, const QString& tipoRango, int opcion,
                                          AvisosModulo& avisos)
{
    // As in ActualizarGrupoEdadxVac, a procedure function does the writing, so the option is
    // checked here. That function takes the option first, while the one for age groups takes it
    // last.
    if (!opcionValida(opcion))
        return ResultadoEscritura::Negada;
    return terminar(sp_ActualizarRangoRiesgo(opcion, codVacuna, codGrupoEdad, tipoApli, numero, tipoRango), opcion,
                    "ActualizarRangoCobXVac", avisos);
}

}  // namespace vk
