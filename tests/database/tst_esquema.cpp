// The schema on both engines: what the database holds equals the registry, every
// table takes and gives back a row through the facade and refuses a text longer
// than its column, references refuse to lose rows in use, names with an
// apostrophe survive every kind of statement, and a new database carries its
// seed data and environment row.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "Esquema.h"

#include <QHash>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// The server folds unquoted names to lower case in ASCII only (ñ/Ñ keep their case).
QString minusculasAscii(const QString& s)
{
    // Works on a copy and changes only characters below 128. ANTIGR_NIÑO_1D becomes
    // antigr_niÑo_1d; a plain toLower() would also lower the Ñ, and the name would no longer equal
    // the one the server stores.
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() < 128)
            c = c.toLower();
    return r;
}

// A value for a column, the same for every column of the same name and width,
// so that a row referring to another one by equal column names matches it.
// Texts fill the whole width and carry an apostrophe and an Ñ.
QVariant valorPara(const Columna& c)
{
    // The hash is taken from the lowered name, so strCodPais and strcodpais get the same value
    // when their widths are equal.
    const size_t h = qHash(minusculasAscii(c.nombre));
    switch (c.tipo) {
    case TipoColumna::Texto:
    case TipoColumna::Memo: {
        static const QString alfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        QString s = QStringLiteral("'Ñ");
        size_t x = h;
        const int largo = c.tipo == TipoColumna::Memo ? 300 : c.largo;
        // Starts from two characters and draws the rest from the alphabet, one per step, while x
        // moves on by an unsigned multiplication that may wrap around. A column of width 5 gets
        // the apostrophe, the Ñ and three more characters.
        while (s.size() < largo) {
            s.append(alfabeto.at(int(x % size_t(alfabeto.size()))));
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        }
        // The cut matters for width 1, where the starting text is already too long and just the
        // apostrophe remains.
        return s.left(largo);
    }
    // Runs from 1 to 30000, inside the 32767 that a smallint can hold.
    case TipoColumna::Entero: return int(h % 30000) + 1;
    // Runs from 40000 to 1039999, beyond a smallint, so a column created too narrow would refuse
    // it.
    case TipoColumna::Largo: return int(h % 1000000) + 40000;
    case TipoColumna::Real: return 12.5;
    case TipoColumna::Moneda: return 1234.5;
    case TipoColumna::Logico: return true;
    // The engine assigns this number. unaFilaPorTabla leaves the column out of its insert and
    // picks the value up when it reads the row back.
    case TipoColumna::Autonumerico: return {};
    }
    return {};
}

bool mismoValor(const Fila& f, const Columna& c, const QVariant& esperado)
{
    // Reads the field through the accessor of its declared type instead of comparing variants,
    // because the engines may hand back different variant types for one column. Amounts use a
    // relative comparison, which does not work around zero; valorPara gives 12.5 and 1234.5, so
    // zero does not arise.
    switch (c.tipo) {
    case TipoColumna::Texto:
    case TipoColumna::Memo: return f.texto(c.nombre) == esperado.toString();
    case TipoColumna::Entero:
    case TipoColumna::Largo:
    case TipoColumna::Autonumerico: return f.entero(c.nombre) == esperado.toLongLong();
    case TipoColumna::Real:
    case TipoColumna::Moneda: return qFuzzyCompare(f.real(c.nombre), esperado.toDouble());
    case TipoColumna::Logico: return f.logico(c.nombre) == esperado.toBool();
    }
    return false;
}

QString tipoEsperadoServidor(const Columna& c)
{
    // These are the names that information_schema.columns puts in data_type. The width of a text
    // is not part of that name, so the caller adds it. A counter and a long number are both
    // integer there, so this check does not tell them apart.
    switch (c.tipo) {
    case TipoColumna::Texto: return QStringLiteral("character varying");
    case TipoColumna::Memo: return QStringLiteral("text");
    case TipoColumna::Entero: return QStringLiteral("smallint");
    case TipoColumna::Largo:
    case TipoColumna::Autonumerico: return QStringLiteral("integer");
    case TipoColumna::Real: return QStringLiteral("double precision");
    case TipoColumna::Moneda: return QStringLiteral("numeric");
    case TipoColumna::Logico: return QStringLiteral("boolean");
    }
    return {};
}

QString marcas(qsizetype n)
{
    // marcas(3) gives "?, ?, ?", ready for a VALUES list; 0 gives an empty text.
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m.append(QStringLiteral("?"));
    return m.join(QStringLiteral(", "));
}

}  // namespace

// Groups two kinds of test. Those with an engine open a database with the full schema through bd
// and work on gConexion; ordenDeColumnas and tablasDeImportacion look only at the registry and
// open nothing.
class TstEsquema : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Returns -1 when the query fails, so an error never equals an expected count, not even an
    // expected 0.
    qint64 contar(const QString& sql, const QVariantList& p = {})
    {
        bool ok = false;
        const QVariant v = gConexion.escalar(sql, p, &ok);
        return ok ? v.toLongLong() : -1;
    }

private slots:
    // Also runs after the tests that read only the registry, so it has to be harmless when no
    // connection is open.
    void cleanup() { gConexion.cerrar(); }

    void tablasYColumnasComoElRegistro_data() { VK_DATOS_MOTORES(); }
    void tablasYColumnasComoElRegistro()
    {
        VK_ABRIR_MOTOR(bd);
        const bool servidor = gConexion.esServidor();
        QStringList esperadas, creadas;
        // Both lists are lowered and sorted before they are compared, since neither the server's
        // folding nor the order of the tables matters. Comparing them whole catches a missing
        // table as well as one the registry does not know.
        for (const Tabla& t : tablasEsquema())
            esperadas.append(minusculasAscii(t.nombre()));
        for (const QString& n : gConexion.tablas())
            creadas.append(minusculasAscii(n));
        esperadas.sort();
        creadas.sort();
        QCOMPARE(creadas, esperadas);

        for (const Tabla& t : tablasEsquema()) {
            QStringList nombres, tipos, esperadosNombres, esperadosTipos;
            if (servidor) {
                // Limited to the current schema, so a table of the same name in another one adds
                // no columns. The order by ordinal_position matters because the names are compared
                // as a sequence. The table name is bound in lower case, the form in which the
                // server keeps it.
                const Filas filas = gConexion.consultar(
                    QStringLiteral("SELECT column_name, data_type, character_maximum_length FROM "
                                   "information_schema.columns WHERE table_schema = current_schema() "
                                   "AND table_name = ? ORDER BY ordinal_position"),
                    {minusculasAscii(t.nombre())});
                for (const Fila& f : filas) {
                    nombres.append(f.texto(u"column_name"));
                    // A type with a width is written as in character varying(10); the others have
                    // a null width and stay bare, which matches what tipoEsperadoServidor and the
                    // loop below build.
                    tipos.append(f.texto(u"data_type") +
                                 (f.esNulo(u"character_maximum_length")
                                      ? QString()
                                      : QStringLiteral("(%1)").arg(f.entero(u"character_maximum_length"))));
                }
            } else {
                for (const Fila& f : gConexion.consultar(QStringLiteral("PRAGMA table_info(%1)").arg(t.nombre())))
                    nombres.append(f.texto(u"name"));
            }
            for (const Columna& c : t.columnas()) {
                // SQLite keeps names as they were declared, so on the desktop even the case must
                // agree with the registry.
                esperadosNombres.append(servidor ? minusculasAscii(c.nombre) : c.nombre);
                esperadosTipos.append(tipoEsperadoServidor(c) +
                                      (c.tipo == TipoColumna::Texto ? QStringLiteral("(%1)").arg(c.largo) : QString()));
            }
            // Compared by hand so that the message can show both lists in full, with the table
            // they belong to.
            QVERIFY2(nombres == esperadosNombres,
                     qPrintable(t.nombre() + QStringLiteral(": ") + nombres.join(u',') + QStringLiteral(" <> ") +
                                esperadosNombres.join(u',')));
            // Types are checked on the server alone; on the desktop tipos stays empty.
            if (servidor)
                QVERIFY2(tipos == esperadosTipos,
                         qPrintable(t.nombre() + QStringLiteral(": ") + tipos.join(u',') + QStringLiteral(" <> ") +
                                    esperadosTipos.join(u',')));
        }
    }

    // One row per table, parents first; a column that refers to another table
    // takes the value of the parent's row.
    void unaFilaPorTabla_data() { VK_DATOS_MOTORES(); }
    void unaFilaPorTabla()
    {
        VK_ABRIR_MOTOR(bd);
        QHash<QString, QHash<QString, QVariant>> filasEscritas;  // table -> column (lower case) -> value
        for (const Tabla& t : tablasEsquema()) {
            QHash<QString, QVariant> valores;
            for (const Columna& c : t.columnas())
                valores.insert(minusculasAscii(c.nombre), valorPara(c));
            // Replaces the generated value of each referring column with the one the parent row
            // really holds, which is needed where the two names or widths differ. columnas and
            // columnasRef run in parallel, so position i of one refers to position i of the other.
            for (const ClaveForanea& f : t.foraneas()) {
                const auto padre = filasEscritas.value(minusculasAscii(f.tablaRef));
                // Fails when the registry lists a table before one it refers to. A table that
                // refers to itself would fail here too, because its own row is recorded only at
                // the end of the turn.
                QVERIFY2(!padre.isEmpty(), qPrintable(t.nombre() + QStringLiteral(" antes que ") + f.tablaRef));
                for (int i = 0; i < f.columnas.size(); ++i)
                    valores.insert(minusculasAscii(f.columnas[i]), padre.value(minusculasAscii(f.columnasRef[i])));
            }
            QStringList cols;
            QVariantList vals;
            // cols and vals grow together and keep the same order, so the insert and the search
            // below can both bind vals as it is.
            for (const Columna& c : t.columnas())
                if (c.tipo != TipoColumna::Autonumerico) {
                    cols.append(c.nombre);
                    vals.append(valores.value(minusculasAscii(c.nombre)));
                }
            QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(t.nombre(), cols.join(QStringLiteral(", ")), marcas(cols.size())),
                                        vals),
                     qPrintable(t.nombre() + QStringLiteral(": ") + Err().descripcion));

            // Found again by every value written, and each value reads back the same.
            QStringList condiciones;
            // Every written column takes part in the search, so a value that the engine had stored
            // altered would make the row impossible to find. This needs values that are not null,
            // since an equality never matches a null; valorPara gives null only for counters,
            // which are not in cols.
            for (const QString& c : cols)
                condiciones.append(c + QStringLiteral(" = ?"));
            const Filas leidas = gConexion.consultar(
                QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t.nombre(), condiciones.join(QStringLiteral(" AND "))),
                vals);
            QVERIFY2(leidas.size() == 1, qPrintable(t.nombre() + QStringLiteral(": ") + Err().descripcion));
            for (const Columna& c : t.columnas()) {
                if (c.tipo == TipoColumna::Autonumerico) {
                    // Keeps the number that the engine assigned, so that a later table referring
                    // to this one can copy it as its parent value.
                    valores.insert(minusculasAscii(c.nombre), leidas.first().valor(c.nombre));
                    continue;
                }
                QVERIFY2(mismoValor(leidas.first(), c, valores.value(minusculasAscii(c.nombre))),
                         qPrintable(t.nombre() + QLatin1Char('.') + c.nombre + QStringLiteral(" = ") +
                                    leidas.first().texto(c.nombre)));
            }
            // Recorded once the row is stored and read back, so later tables refer only to rows
            // that exist.
            filasEscritas.insert(minusculasAscii(t.nombre()), valores);

            // A text one character longer than its column is refused on both
            // engines, counted in characters (Ñ is two bytes), and the row keeps
            // its value. Columns that refer to another table are left out: the
            // reference alone would refuse them.
            QStringList referidas;
            for (const ClaveForanea& f : t.foraneas())
                referidas += f.columnas;
            for (const Columna& c : t.columnas()) {
                // The registry may spell a column differently in the key and in the table, hence
                // the comparison without case.
                if (c.tipo != TipoColumna::Texto || referidas.contains(c.nombre, Qt::CaseInsensitive))
                    continue;
                const QVariant actual = valores.value(minusculasAscii(c.nombre));
                // Clears what an earlier statement may have left, so that the check on Err().hay()
                // below speaks of this update alone.
                Err().limpiar();
                // For a width of 10 this sends eleven Ñ. The condition uses the value already
                // stored, so the update does aim at the row; with no match it would succeed
                // without trying the long text. The second mark appears twice and takes the same
                // column name both times.
                QVERIFY2(!gConexion.ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.nombre(), c.nombre),
                                             {QString(c.largo + 1, QChar(0xD1)), actual}),
                         qPrintable(t.nombre() + QLatin1Char('.') + c.nombre));
                QVERIFY(Err().hay());
                // Exactly one row must still hold the old value: 0 would mean that the long text
                // got in, perhaps cut short.
                QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.nombre(), c.nombre),
                                {actual}),
                         1);
            }
        }
    }

    // A row that others refer to cannot be deleted; once they are gone it can.
    void borrarFilaEnUsoSeRechaza_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QStringList>("padre");  // insert statement, key
        QTest::addColumn<QStringList>("hijo");   // insert statement
        QTest::addColumn<QString>("borrarPadre");
        QTest::addColumn<QString>("borrarHijo");
        // The first item is the statement and the rest are its values in order. Position 1 of a
        // parent list has to be its key, because the test takes the key from there.
        const QStringList vacuna{QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES (?, ?)"),
                                 QStringLiteral("VA0001"), QStringLiteral("VACUNA DE PRUEBA")};
        const QStringList esquema{
            QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) VALUES (?, ?, ?)"),
            QStringLiteral("VA0001"), QStringLiteral("D"), QStringLiteral("1")};
        const QStringList perfil{
            QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES (?, ?)"), QStringLiteral("07"),
            QStringLiteral("DIGITADOR")};
        // Here the reference is the second value. That does no harm, as the test deletes the child
        // by the parent's key and not by the first value of this list.
        const QStringList cuenta{
            QStringLiteral("INSERT INTO Usuarios (NombreUsuario, strCodPerfil) VALUES (?, ?)"), QStringLiteral("ANA"),
            QStringLiteral("07")};
        for (const char m : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray e(1, m);
            QTest::newRow(e + " vacuna con esquema")
                << m << vacuna << esquema << QStringLiteral("DELETE FROM tblVacunas WHERE strCodVacuna = ?")
                << QStringLiteral("DELETE FROM tblEsquemasVac WHERE strCodVacuna = ?");
            QTest::newRow(e + " perfil con cuenta")
                << m << perfil << cuenta << QStringLiteral("DELETE FROM tblPerfiles WHERE strCodPerfil = ?")
                << QStringLiteral("DELETE FROM Usuarios WHERE strCodPerfil = ?");
        }
    }
    void borrarFilaEnUsoSeRechaza()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QStringList, padre);
        QFETCH(QStringList, hijo);
        QFETCH(QString, borrarPadre);
        QFETCH(QString, borrarHijo);
        // Starts at 1 to leave out the statement, which sits at position 0.
        auto valores = [](const QStringList& l) {
            QVariantList v;
            for (qsizetype i = 1; i < l.size(); ++i)
                v.append(l[i]);
            return v;
        };
        QVERIFY2(gConexion.ejecutar(padre.first(), valores(padre)), qPrintable(Err().descripcion));
        QVERIFY2(gConexion.ejecutar(hijo.first(), valores(hijo)), qPrintable(Err().descripcion));
        const QVariantList clave{padre.at(1)};

        Err().limpiar();
        QVERIFY(!gConexion.ejecutar(borrarPadre, clave));
        // The class of the error is checked too, so that a mistake in the statement or a lost
        // connection does not count as a refusal.
        QCOMPARE(Err().clase, ClaseError::Restriccion);
        // The refused delete left the row; the connection goes on working.
        const QString tabla = borrarPadre.section(QLatin1Char(' '), 2, 2);
        const QString columna = borrarPadre.section(QLatin1Char(' '), 4, 4);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, columna), clave), 1);

        // The same parent delete that was refused above now passes, with the child rows gone as
        // the only difference.
        QVERIFY2(gConexion.ejecutar(borrarHijo, clave), qPrintable(Err().descripcion));
        QVERIFY2(gConexion.ejecutar(borrarPadre, clave), qPrintable(Err().descripcion));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, columna), clave), 0);
    }

    // A map point goes with its place.
    void puntoDelMapaSeBorraConSuLugar_data() { VK_DATOS_MOTORES(); }
    void puntoDelMapaSeBorraConSuLugar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES (?, ?)"),
                                   {QStringLiteral("999"), QStringLiteral("PAIS DE PRUEBA")}));
        QVERIFY(gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblcaractpais (strcodpais, strcoordX, strcoordY, strtampunto) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("999"), QStringLiteral("120"), QStringLiteral("340"), QStringLiteral("5")}));
        // In contrast to borrarFilaEnUsoSeRechaza, this delete must succeed while a row still
        // refers to the country, and take that row with it.
        QVERIFY2(gConexion.ejecutar(QStringLiteral("DELETE FROM tblPaises WHERE strCodPais = ?"), {QStringLiteral("999")}),
                 qPrintable(Err().descripcion));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblcaractpais WHERE strCodPais = ?"), {QStringLiteral("999")}),
                 0);
        // A point of a place that does not exist is refused.
        Err().limpiar();
        // No country 998 was inserted, so the reference itself has to refuse the point, and the
        // error has to be of the constraint class.
        QVERIFY(!gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblcaractpais (strcodpais, strcoordX, strcoordY, strtampunto) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("998"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
        QCOMPARE(Err().clase, ClaseError::Restriccion);
    }

    void nombreConApostrofe_data() { VK_DATOS_MOTORES(); }
    void nombreConApostrofe()
    {
        VK_ABRIR_MOTOR(bd);
        const QString nombre = QStringLiteral("D'ALEMAN");
        const QString completo = QStringLiteral("JOSE D'ALEMAN D'ACOSTA");
        // Profile 01 comes with the seed data; without it the reference from Usuarios to
        // tblPerfiles would refuse this account.
        QVERIFY2(gConexion.ejecutar(
                     QStringLiteral("INSERT INTO Usuarios (NombreUsuario, NombreCompleto, strCodPerfil) VALUES (?, ?, ?)"),
                     {nombre, nombre, QStringLiteral("01")}),
                 qPrintable(Err().descripcion));
        qint64 cambiadas = 0;
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET NombreCompleto = ? WHERE NombreUsuario = ?"),
                                   {completo, nombre}, &cambiadas));
        QCOMPARE(cambiadas, 1);
        const auto f = gConexion.primeraFila(
            QStringLiteral("SELECT NombreUsuario, NombreCompleto FROM Usuarios WHERE NombreCompleto = ? AND NombreUsuario = ?"),
            {completo, nombre});
        QVERIFY(f.has_value());
        // The fields are read in a different case from the one in the SELECT, so this also checks
        // that a row finds its columns without regard to case.
        QCOMPARE(f->texto(u"NOMBREUSUARIO"), nombre);
        QCOMPARE(f->texto(u"nombrecompleto"), completo);
        // The pattern fits both D'ALEMAN and D'ACOSTA, but they are in one row, so the count is 1.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE NombreCompleto LIKE ?"),
                        {QStringLiteral("%D'A%")}),
                 1);
        QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM Usuarios WHERE NombreUsuario = ?"), {nombre}, &cambiadas));
        QCOMPARE(cambiadas, 1);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios WHERE NombreUsuario = ?"), {nombre}), 0);
        // The delivered account is untouched.
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM Usuarios")), 1);
    }

    void datosIniciales_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columnaClave");
        QTest::addColumn<QVariant>("clave");
        QTest::addColumn<QString>("columna");
        // Kept as a variant because its type decides the comparison: a boolean is read with
        // logico, anything else as text.
        QTest::addColumn<QVariant>("valor");
        struct Caso {
            const char* nombre;
            const char* tabla;
            const char* columnaClave;
            QVariant clave;
            const char* columna;
            QVariant valor;
        };
        // Where both columns are the same, as in "pais", the row checks just that the code exists.
        // The other rows also check a value that goes with the code.
        const QList<Caso> casos{
            {"pais", "tblPaises", "strCodPais", "057", "strCodPais", "057"},
            {"R. NACIDO", "tblTipoApli", "strCodTipoapli", "A", "strnomtipo", "R. NACIDO"},
            {"DOSIS", "tblTipoApli", "strCodTipoapli", "D", "strnomtipo", "DOSIS"},
            {"REFUERZO", "tblTipoApli", "strCodTipoapli", "R", "strnomtipo", "REFUERZO"},
            {"barrio urbano", "TblTipolocalidad", "strCodTipolocal", "B", "strZona", "U"},
            {"vereda rural", "TblTipolocalidad", "strCodTipolocal", "V", "strZona", "R"},
            {"sin EPS", "tblEntidadesAdmin", "strCodAdmin", "EPS000", "strNomAdmin", "SIN DATO"},
            {"sin EPS en regimen 5", "tblRegimenXEps", "strCodAdmin", "EPS000", "strCodTipoUsr", "5"},
            {"regimen OTRO", "tblTiposUsuario", "strCodTipoUsr", "5", "strNomTipoUsr", "OTRO"},
            {"regimen subsidiado", "tblTiposUsuario", "strCodTipoUsr", "2", "strNomTipoUsr", "SUBSIDIADO"},
            {"aplicacion", "tblTiposMovto", "strcodTipoMov", "00", "strNomTipoMov", "SALIDA POR APLICACION"},
            {"devolucion suma al lote", "tblTiposMovto", "strcodTipoMov", "94", "strFormaOperacion", "S"},
            {"saldo entradas", "tblTiposMovto", "strcodTipoMov", "81", "strConcepto", "E"},
            {"saldo aplicadas", "tblTiposMovto", "strcodTipoMov", "82", "strConcepto", "A"},
            {"saldo distribuidas", "tblTiposMovto", "strcodTipoMov", "83", "strConcepto", "D"},
            {"saldo perdidas", "tblTiposMovto", "strcodTipoMov", "84", "strConcepto", "P"},
            {"presentacion 00", "tblTiposPresentacionBiol", "strcodpresent", "00", "strcodpresent", "00"},
            {"forma 00", "tblFormasInsumos", "strCodForma", "00", "strCodForma", "00"},
            {"cargo 000", "tblCargosPersonalVac", "strCodCargo", "000", "strCodCargo", "000"},
            {"educacion 0000", "tblTiposEducacion", "strCodTipoEdu", "0000", "strCodTipoEdu", "0000"},
            {"ambito 1", "tblAmbitosProc", "strCodAmbito", "1", "logPredeterminado", true},
            {"perfil 00", "tblPerfiles", "strCodPerfil", "00", "logAdmin", true},
            {"perfil 01", "tblPerfiles", "strCodPerfil", "01", "logAdmin", true},
            {"cuenta inicial", "Usuarios", "NombreUsuario", "VAKELOR", "strCodPerfil", "01"},
            {"cuenta inicial activa", "Usuarios", "NombreUsuario", "VAKELOR", "Inicio", false},
            {"registro civil", "tblTiposIdentificacion", "strCodTipoId", "RC", "strDescripcion", "REGISTRO CIVIL"},
            {"nacido vivo", "tblTiposIdentificacion", "strCodTipoId", "CN", "strDescripcion", "CERTIFICADO NACIDO VIVO"},
            {"menor sin id", "tblTiposIdentificacion", "strCodTipoId", "MS", "strDescripcion", "MENOR SIN IDENTIFICACION"},
            {"numero unico", "tblTiposIdentificacion", "strCodTipoId", "NU", "strDescripcion",
             "NUMERO UNICO DE IDENTIFICACION"},
            {"unidad anos", "tblUnidadesMedidaEdad", "strValorUnidad", "1", "strValorUnidad", "1"},
            {"unidad dias", "tblUnidadesMedidaEdad", "strValorUnidad", "3", "strValorUnidad", "3"},
            {"otras etnias", "tblEtnias", "strCodEtnia", 6, "strNomEtnia", "OTRAS ETNIAS"},
            {"otro grupo", "tblGruposPoblacionales", "strCodGrupoPob", 5, "strNomGrupoPob", "OTRO GRUPO POBLACIONAL"},
            {"desplazados", "tblGruposPoblacionales", "strCodGrupoPob", 9, "strCodGrupoPob", 9},
            {"refrigeracion", "tbltipotemp", "strCodTipoTemp", "01", "strNomTipoTemp", "REFRIGERACION"},
            {"congelacion", "tbltipotemp", "strCodTipoTemp", "02", "strNomTipoTemp", "CONGELACION"},
        };
        for (const char m : {kMotorEscritorio, kMotorServidor})
            for (const Caso& c : casos)
                QTest::newRow((QByteArray(1, m) + ' ' + c.nombre).constData())
                    << m << QString::fromUtf8(c.tabla) << QString::fromUtf8(c.columnaClave) << c.clave
                    << QString::fromUtf8(c.columna) << c.valor;
    }
    void datosIniciales()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tabla);
        QFETCH(QString, columnaClave);
        QFETCH(QVariant, clave);
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        // Names of tables and columns cannot be bound, so they go into the text, while the key is
        // bound with its own type. Asking for exactly one row catches a seed row that is missing
        // as well as one loaded twice.
        const Filas filas = gConexion.consultar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columna, tabla, columnaClave), {clave});
        QCOMPARE(filas.size(), 1);
        if (valor.typeId() == QMetaType::Bool)
            QCOMPARE(filas.first().logico(columna), valor.toBool());
        else
            QCOMPARE(filas.first().texto(columna), valor.toString());
    }

    // The environment row of a new database: the version date and nothing else,
    // so the start-up asks for the installation's data.
    void filaDeEntorno_data() { VK_DATOS_MOTORES(); }
    void filaDeEntorno()
    {
        VK_ABRIR_MOTOR(bd);
        // Read without a condition, so a second environment row would fail the test as well.
        const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM tblEntornoSis"));
        QCOMPARE(filas.size(), 1);
        const Fila& f = filas.first();
        QCOMPARE(f.texto(u"strFecha_BD"), QStringLiteral("2014/03/06"));
        // Goes through the columns by position and not by a list of names, so a column added later
        // is covered too: one with a default value would fail here until this test allows it.
        for (int i = 0; i < f.columnas(); ++i)
            if (f.nombreColumna(i).compare(QStringLiteral("strFecha_BD"), Qt::CaseInsensitive) != 0)
                QVERIFY2(f.valor(i).isNull(), qPrintable(f.nombreColumna(i)));
        // The delivered account has no password.
        const auto cuenta =
            gConexion.primeraFila(QStringLiteral("SELECT Clave FROM Usuarios WHERE NombreUsuario = ?"), {QStringLiteral("VAKELOR")});
        QVERIFY(cuenta.has_value());
        // The password must be null; an empty text would not pass.
        QVERIFY(cuenta->esNulo(u"Clave"));
    }

    // Files and positional inserts depend on the column order of these tables.
    void ordenDeColumnas_data()
    {
        // There is no engine column, since the order is read from the registry and no database is
        // opened. Positions count from 0, so in a table of 112 columns the last one is 111.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<int>("posicion");
        QTest::addColumn<QString>("columna");
        QTest::newRow("anexo consecutivo") << "AnexoTecnico_2" << 112 << 0 << "Consecutivo";
        QTest::newRow("anexo celular") << "AnexoTecnico_2" << 112 << 29 << "CelularVacunadoContacto";
        QTest::newRow("anexo BCG") << "AnexoTecnico_2" << 112 << 30 << "BCG_1D";
        QTest::newRow("anexo antigripal niño") << "AnexoTecnico_2" << 112 << 65 << "ANTIGR_NIÑO_1D";
        QTest::newRow("anexo blanco 1") << "AnexoTecnico_2" << 112 << 70 << "BLANCO1";
        QTest::newRow("anexo blanco 2") << "AnexoTecnico_2" << 112 << 109 << "BLANCO2";
        QTest::newRow("anexo edad") << "AnexoTecnico_2" << 112 << 110 << "EDAD";
        QTest::newRow("anexo errores etnia") << "AnexoTecnico_2_Err" << 11 << 10 << "CodEtnia";
        QTest::newRow("anexo import etiqueta") << "AnexoTecnico_2_import" << 113 << 112 << "STRGUI";
        QTest::newRow("rips procedimientos") << "tblRips_Procedim" << 29 << 28 << "strCodGrupoPob";
        QTest::newRow("rips procedimiento valor") << "tblRips_Procedim" << 29 << 14 << "strValorProcedimiento";
        QTest::newRow("rips usuarios") << "tblRips_Usuarios" << 14 << 13 << "strZona";
        QTest::newRow("rips facturas") << "tblRips_Facturas" << 16 << 15 << "strNetoAPagar";
        // The sum sets five leading columns apart from the 82 that follow: 87 in all, with the
        // last at position 86. In "registro 4", position 5 is the first column after those five.
        QTest::newRow("registro 1") << "_REDIARIO_Reg1" << 5 + 82 << 86 << "DPT_5_R2";
        QTest::newRow("registro 2") << "_REDIARIO_Etn2" << 5 + 69 << 73 << "FA_1a60A_R";
        QTest::newRow("registro 3") << "_REDIARIO_GP3" << 5 + 60 << 64 << "AGR_65a99";
        QTest::newRow("registro 4") << "_REDIARIO_Reg4" << 5 + 47 << 5 << "NEU7_0_1";
        QTest::newRow("esquemas adecuados") << "rpt_EsquemasAdecuados" << 12 << 11 << "HORA_EJECUCION";
        QTest::newRow("info usuario") << "rpt_InfoUsr" << 26 << 25 << "strGUI";
        QTest::newRow("busqueda") << "rpt_BusquedaUsrs" << 7 << 6 << "strGUI";
        QTest::newRow("sugeridas") << "rpt_Vacunas_Sug" << 9 << 8 << "strGUI";
    }
    void ordenDeColumnas()
    {
        QFETCH(QString, tabla);
        QFETCH(int, columnas);
        QFETCH(int, posicion);
        QFETCH(QString, columna);
        const Tabla* t = buscarTabla(tabla);
        QVERIFY(t);
        // The count comes before the position, so a table that has lost columns stops here instead
        // of being read past its end.
        QCOMPARE(t->columnas().size(), columnas);
        // An exact comparison, with case and Ñ included.
        QCOMPARE(t->columnas().at(posicion).nombre, columna);
    }

    // Each staging table is its permanent table's leading columns, in order,
    // followed by the user tag; those of the flat-file imports then by the number
    // of the file's line each row came from.
    void tablasDeImportacion_data()
    {
        QTest::addColumn<QString>("staging");
        QTest::addColumn<QString>("origen");
        // cuantas is how many columns the staging table takes from the permanent one. It is
        // written as a number so that a column added to the permanent table fails the test until
        // someone looks at its import.
        QTest::addColumn<int>("cuantas");
        QTest::addColumn<QString>("excluida");
        QTest::addColumn<bool>("linea");
        QTest::newRow("personas") << "tblUsuarios_import" << "tblUsuarios" << 34 << "" << true;
        QTest::newRow("dosis") << "tblHistoria_Vac_import" << "tblHistoria_Vac" << 35 << "" << true;
        QTest::newRow("resumen dosis") << "tblResumenVacXVac_import" << "tblResumenVacXVac" << 24 << "" << true;
        // This table and the next leave strCodAdmin out of their staging copy, so 18 counts the
        // columns without it.
        QTest::newRow("movimiento biol") << "tblResumen_MoviXBiol_import" << "tblResumen_MoviXBiol" << 18 << "strCodAdmin"
                                         << true;
        QTest::newRow("movimiento jer") << "tblResumen_MoviXJer_import" << "tblResumen_MoviXJer" << 18 << "strCodAdmin"
                                        << true;
        QTest::newRow("esquemas terminados") << "tblResumen_EsqTer_import" << "tblResumen_EsqTer" << 20 << "" << true;
        // The two annex tables have no line number: 112 columns and the tag make the 113 that
        // ordenDeColumnas expects.
        QTest::newRow("anexo") << "AnexoTecnico_2_import" << "AnexoTecnico_2" << 112 << "" << false;
        QTest::newRow("anexo errores") << "AnexoTecnico_2_Err_import" << "AnexoTecnico_2_Err" << 11 << "" << false;
    }
    void tablasDeImportacion()
    {
        QFETCH(QString, staging);
        QFETCH(QString, origen);
        QFETCH(int, cuantas);
        QFETCH(QString, excluida);
        QFETCH(bool, linea);
        const Tabla* o = buscarTabla(origen);
        QVERIFY(o);
        const Tabla* s = buscarTabla(staging);
        QVERIFY(s);
        // The expected list is worked out from the permanent table, without its counter and
        // without the excluded column, so its order is the one the staging table must follow.
        QStringList esperadas;
        for (const Columna& c : o->columnas())
            if (c.tipo != TipoColumna::Autonumerico && c.nombre.compare(excluida, Qt::CaseInsensitive) != 0)
                esperadas.append(c.nombre);
        QCOMPARE(esperadas.size(), qsizetype(cuantas));
        QStringList tiene;
        for (const Columna& c : s->columnas())
            tiene.append(c.nombre);
        // One extra column for the user tag and another for the line number where there is one:
        // "personas" needs 34 + 2 = 36.
        QCOMPARE(tiene.size(), qsizetype(cuantas + (linea ? 2 : 1)));
        QCOMPARE(tiene.mid(0, cuantas), esperadas);
        // Lowered first because the registry does not spell the tag alike everywhere: it is STRGUI
        // in AnexoTecnico_2_import.
        QCOMPARE(tiene.at(cuantas).toLower(), QStringLiteral("strgui"));
        if (linea) {
            QCOMPARE(tiene.last(), QStringLiteral("lngLinea"));
            // The name comes from the table's own list, so the lookup finds it. The line number
            // must be of the long type, as a smallint would end at 32767 lines.
            QCOMPARE(s->columna(tiene.last())->tipo, TipoColumna::Largo);
        }
        // Every staging table must also be marked as a work table in the registry.
        QVERIFY(s->esTrabajo());
    }
};

// No GUI is needed, so a core application is enough. The include that follows brings in the moc
// code for the Q_OBJECT class defined above.
QTEST_GUILESS_MAIN(TstEsquema)
#include "tst_esquema.moc"
