import { isDesktopShell } from '../desktop';
import { boundedFileName } from './fileNames';
import type { HtmlFragment } from './html';

/** Temporary object addresses outlive the download start by this much. */
const RELEASE_AFTER_MS = 60_000;

function startDownload(href: string, fileName: string): void {
  const link = document.createElement('a');
  link.href = href;
  link.download = fileName;
  link.rel = 'noopener';
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
}

/**
 * Downloads a blob under a file name. The object address is released only later: a browser
 * may still be reading it after the click returns, and releasing it at once can cancel the
 * download.
 */
export function downloadBlob(fileName: string, blob: Blob): void {
  const address = URL.createObjectURL(blob);
  try {
    startDownload(address, fileName);
  } finally {
    setTimeout(() => URL.revokeObjectURL(address), RELEASE_AFTER_MS);
  }
}

/** Downloads a generated text file, typed as the content type in UTF-8. */
export function downloadTextFile(fileName: string, text: string, contentType: string): void {
  downloadBlob(fileName, new Blob([text], { type: `${contentType};charset=utf-8` }));
}

/** Downloads the share image of a shared item; fails with the status when it cannot be fetched. */
export async function shareStoryImage(baseUrl: string, id: string, now: number = Date.now()): Promise<void> {
  const response = await fetch(`${baseUrl}/story.png`);
  if (!response.ok) throw new Error(`Story image request failed (${response.status})`);
  downloadBlob(boundedFileName(`quillo-story-${id}-${now}`, '.png'), await response.blob());
}

/** Starts the download of a page made by the html builder. */
export function downloadHtmlDocument(fileName: string, page: HtmlFragment): void {
  downloadTextFile(fileName, page.markup, 'text/html');
}

/** Only a plain browser prints a generated page; the desktop host downloads it instead. */
export function canPrintHtmlDocument(): boolean {
  return typeof document !== 'undefined' && !isDesktopShell();
}

const nextFrame = () => new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));

/** Prints a page made by the html builder through an invisible frame, removed a minute later. */
export async function printHtmlDocument(page: HtmlFragment): Promise<void> {
  if (typeof document === 'undefined') throw new Error('printHtmlDocument is web-only');
  const frame = document.createElement('iframe');
  frame.setAttribute('aria-hidden', 'true');
  frame.tabIndex = -1;
  Object.assign(frame.style, {
    position: 'fixed',
    right: '0',
    bottom: '0',
    width: '1px',
    height: '1px',
    opacity: '0',
    border: '0',
    pointerEvents: 'none',
  });
  document.body.appendChild(frame);
  setTimeout(() => frame.remove(), RELEASE_AFTER_MS);
  const view = frame.contentWindow;
  const doc = frame.contentDocument ?? view?.document;
  if (!view || !doc) throw new Error('Could not open a print document');
  doc.open();
  doc.write(page.markup);
  doc.close();
  await nextFrame();
  await nextFrame();
  view.focus();
  view.print();
}
