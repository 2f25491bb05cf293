#pragma once
// A fresh database per test: SQLite in a temporary file, or a new database of the
// PostgreSQL server named by VAKELOR_TEST_PG ("host=… port=… user=… password=…").
// With the schema, both are copies of one database the process creates once.
#include "Conexion.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vk::prueba {

// Every row of a table, as text, in a fixed order: to show that an action wrote nothing.
QStringList instantanea(const QString& tabla);

// True when VAKELOR_TEST_PG names a server for this run.
bool hayServidorPrueba();
ParametrosConexion parametrosServidorPrueba();

class BaseDatosPrueba {
public:
    // Opens `conexion` on a new empty database of the given engine; with
    // `conEsquema` the program's schema and seed data are created in it.
    bool abrir(char motor, Conexion& conexion = gConexion, bool conEsquema = true);
    // Opens `conexion` on a new database with every table of the schema but none
    // of the seed rows, so that a test's rows are the only ones.
    bool abrirSinSemilla(char motor, Conexion& conexion = gConexion);
    // Opens a second connection on the same database (for several-workstation tests).
    bool abrirOtra(Conexion& otra) const;
    const ParametrosConexion& parametros() const { return parametros_; }
    QString carpeta() const { return dir_ ? dir_->path() : QString(); }

private:
    bool abrirCon(char motor, Conexion& conexion, int contenido);
    std::unique_ptr<QTemporaryDir> dir_;
    ParametrosConexion parametros_;
};

}  // namespace vk::prueba

// In a QTest data function: one row per engine ("A", and "S" when a server is set).
#define VK_DATOS_MOTORES()                                   \
    do {                                                     \
        QTest::addColumn<char>("motor");                     \
        QTest::newRow("A") << vk::kMotorEscritorio;          \
        QTest::newRow("S") << vk::kMotorServidor;            \
    } while (0)

// In a test function that took VK_DATOS_MOTORES: opens `bd` on that engine, or skips.
#define VK_ABRIR_MOTOR(bd)                                                         \
    QFETCH(char, motor);                                                           \
    if (motor == vk::kMotorServidor && !vk::prueba::hayServidorPrueba())           \
        QSKIP("VAKELOR_TEST_PG no está definido");                                 \
    QVERIFY2((bd).abrir(motor), qPrintable(vk::Err().descripcion))
