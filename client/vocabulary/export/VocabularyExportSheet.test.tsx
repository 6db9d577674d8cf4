import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it } from 'vitest';
import { installFakeDesktopHost, removeFakeDesktopHost } from '../../../tests/client-e2e/fixtures/fake-desktop-host';
import { init } from '../../i18n';
import type { VocabularyRow } from '../rows';
import { VocabularyExportSheet } from './VocabularyExportSheet';

const row: VocabularyRow = { id: 'uv-1', word: 'harbour', definition: 'A port', pos: 'NOUN', cefrLevel: 'B1', context: '', formal: false, informal: false };

beforeAll(async () => {
  await init();
});

afterEach(() => {
  cleanup();
  removeFakeDesktopHost();
});

function renderSheet(items: VocabularyRow[], closed: string[]) {
  return render(
    <QueryClientProvider client={new QueryClient()}>
      <VocabularyExportSheet visible onClose={() => closed.push('closed')} items={items} />
    </QueryClientProvider>,
  );
}

describe('VocabularyExportSheet', () => {
  it('titles one word in the singular, several in the plural', () => {
    renderSheet([row], []);
    expect(screen.getByRole('heading').textContent).toBe('Export 1 word');
    cleanup();
    renderSheet([row, { ...row, id: 'uv-2' }], []);
    expect(screen.getByRole('heading').textContent).toBe('Export 2 words');
  });

  it('a failed host save tells "Export failed" with the unexpected text, not the host error, and stays open', async () => {
    const host = installFakeDesktopHost({ rejections: { save_export_file: 'ENOSPC: /home/ada/secret' } });
    const closed: string[] = [];
    renderSheet([row], closed);
    fireEvent.click(document.querySelector('[data-export-format="csv"]') as Element);
    await waitFor(() => expect(host.invokesOf('plugin:dialog|message')).toHaveLength(1));
    expect(host.invokesOf('plugin:dialog|message')[0]?.args).toEqual({
      message: 'Something went wrong. Please try again.',
      options: { title: 'Export failed', kind: 'info' },
    });
    expect(closed).toEqual([]);
    await waitFor(() => expect((document.querySelector('[data-export-format="csv"]') as HTMLButtonElement).disabled).toBe(false));
  });

  it('a saved (or cancelled) export closes the sheet', async () => {
    installFakeDesktopHost({ answers: { save_export_file: false } });
    const closed: string[] = [];
    renderSheet([row], closed);
    fireEvent.click(document.querySelector('[data-export-format="json"]') as Element);
    await waitFor(() => expect(closed).toEqual(['closed']));
  });
});
