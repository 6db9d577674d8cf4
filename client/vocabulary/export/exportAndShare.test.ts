import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../../tests/client-e2e/fixtures/fake-desktop-host';
import type { VocabularyRow } from '../rows';
import { exportAndShare } from './exportAndShare';

const rows: VocabularyRow[] = [
  { id: 'uv-1', word: 'harbour', definition: 'A port', pos: 'NOUN', cefrLevel: 'B1', context: 'Travel', formal: false, informal: false },
];

afterEach(() => {
  removeFakeDesktopHost();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('exportAndShare', () => {
  it('inside the desktop host saves a text export through the host and downloads nothing', async () => {
    const host = installFakeDesktopHost({ answers: { save_export_file: false } });
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click');
    await exportAndShare('csv', rows, 1_700_000_000_000);
    expect(host.invokesOf('save_export_file')).toEqual([
      {
        command: 'save_export_file',
        args: { suggestedName: 'quillo-export-1700000000000.csv', contents: 'Word,Definition,Context,CEFR Level,Example\nharbour,A port,Travel,B1,' },
      },
    ]);
    expect(click).not.toHaveBeenCalled();
  });

  it('passes the host error on', async () => {
    installFakeDesktopHost({ rejections: { save_export_file: 'disk full' } });
    await expect(exportAndShare('json', rows)).rejects.toThrow('disk full');
  });

  it('in a browser downloads a typed UTF-8 file and releases its address only after the download started', async () => {
    vi.useFakeTimers();
    const texts: unknown[] = [];
    const RealBlob = Blob;
    vi.stubGlobal(
      'Blob',
      class extends RealBlob {
        constructor(parts?: BlobPart[], options?: BlobPropertyBag) {
          super(parts, options);
          texts.push(...(parts ?? []));
        }
      },
    );
    const blobs: Blob[] = [];
    const revoke = vi.fn();
    vi.stubGlobal(
      'URL',
      Object.assign(URL, {
        createObjectURL: vi.fn((blob: Blob) => {
          blobs.push(blob);
          return 'blob:export';
        }),
        revokeObjectURL: revoke,
      }),
    );
    const names: string[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      names.push(this.download);
    });
    await exportAndShare('anki', rows, 42);
    expect(names).toEqual(['quillo-export-42.txt']);
    expect(blobs[0]?.type).toBe('text/plain;charset=utf-8');
    expect(texts).toEqual(['harbour\tA port']);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(60_000);
    expect(revoke).toHaveBeenCalledWith('blob:export');
  });

  it('prints the review page, also inside the desktop host', async () => {
    const host = installFakeDesktopHost();
    const print = vi.fn();
    vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => setTimeout(() => callback(0), 0));
    const write = vi.fn();
    const frameDocument = { open: vi.fn(), write, close: vi.fn() };
    vi.spyOn(HTMLIFrameElement.prototype, 'contentWindow', 'get').mockReturnValue({ focus: vi.fn(), print } as unknown as Window);
    vi.spyOn(HTMLIFrameElement.prototype, 'contentDocument', 'get').mockReturnValue(frameDocument as unknown as Document);
    await exportAndShare('pdf', rows);
    expect(print).toHaveBeenCalledTimes(1);
    expect(String(write.mock.calls[0]?.[0])).toContain('<h1>Vocabulary Review</h1>');
    expect(host.invokesOf('save_export_file')).toEqual([]);
  });
});
