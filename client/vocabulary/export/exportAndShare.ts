import { isDesktopShell, saveExportFile } from '@/desktop';
import { downloadTextFile, printHtmlDocument } from '@/services/exportFiles';
import type { VocabularyRow } from '../rows';
import { buildReviewPage, buildTextExport, EXPORT_FILE_TYPES, exportFileName, type ExportFormat } from './exportFormats';

/**
 * Hands an export over: the review page is printed (also in the desktop host), the text files
 * go through the host's save dialog inside the host and are downloaded elsewhere. A cancelled
 * dialog ends the export like a save; a host error is raised.
 */
export async function exportAndShare(format: ExportFormat, rows: readonly VocabularyRow[], now: number = Date.now()): Promise<void> {
  if (format === 'pdf') {
    await printHtmlDocument(buildReviewPage(rows, new Date(now)));
    return;
  }
  const fileName = exportFileName(format, now);
  const text = buildTextExport(format, rows);
  if (isDesktopShell()) {
    await saveExportFile(fileName, text);
    return;
  }
  downloadTextFile(fileName, text, EXPORT_FILE_TYPES[format].contentType);
}
