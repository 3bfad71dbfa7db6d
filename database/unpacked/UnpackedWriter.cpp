#include "UnpackedWriter.h"

#include "BufferedFileWriter.h"
#include "OutputFileStream.h"
#include "UnpackedFormat.h"

namespace tabulon::unpacked {

bool WriteUnpackedFiles(const UnpackedDatabase& database, const char* textFile, const char* schemaFile) {
  if (textFile == nullptr || schemaFile == nullptr) return false;
  // A line the reader would reject makes the whole text unreadable: refuse before touching a file.
  for (const auto& entry : database.entries) {
    if (!ValueLineFits(*entry)) return false;
  }

  OutputFileStream text;
  if (!text.OpenByMode(textFile, CFileBase::eOpenMode_WriteTruncate)) return false;
  OutputFileStream schema;
  if (!schema.OpenByMode(schemaFile, CFileBase::eOpenMode_WriteTruncate)) {
    text.Close();
    return false;
  }

  BufferedFileWriter textOut(text);
  BufferedFileWriter schemaOut(schema);
  for (const auto& entry : database.entries) {
    AppendTextBlock(*entry, textOut.Pending());
    AppendSchemaRecord(*entry, schemaOut.Pending());
    textOut.FlushIfFull();
    schemaOut.FlushIfFull();
    if (!textOut.Ok() || !schemaOut.Ok()) break;
  }
  // Both files are flushed and closed whatever happened to the other.
  const bool textWritten = textOut.Flush();
  const bool schemaWritten = schemaOut.Flush();
  const bool textClosed = text.Close();
  const bool schemaClosed = schema.Close();
  return textWritten && schemaWritten && textClosed && schemaClosed;
}

}  // namespace tabulon::unpacked
