// The capture panel while the language identifier is still on its way: the text shows at once,
// but nothing is looked up or added until the text's language is told, and no state that the
// identifier would change is shown in between.
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { init } from '../i18n';
import { freshCapturePanelPerTest, installPanelHost, renderCaptureScreen } from './capturePanel.testing';
import { captureRouteFor, stashCapture } from './captureStore';
import { stubService, type StubProfile } from './stubLookupService';

const detector = vi.hoisted(() => {
  const gates: Array<{ open: () => void; fail: (error: Error) => void }> = [];
  return {
    gates,
    /** Each fetch of the identifier waits here until the test lets it through or fails it. */
    wait: () =>
      new Promise<void>((resolve, reject) => {
        gates.push({ open: resolve, fail: reject });
      }),
  };
});

vi.mock('franc', async (importOriginal) => {
  await detector.wait();
  return importOriginal();
});

const GERMAN = 'Ich habe heute leider keine Zeit für dich, mein Freund.';
const PROFILES: StubProfile[] = [
  { id: 'p-en', targetLanguage: 'en', isDefault: true, archivedAt: null },
  { id: 'p-fr', targetLanguage: 'fr', isDefault: false, archivedAt: null },
];
const NOTICE = 'You have no German profile yet. Add one and this word goes straight into it.';

function renderPanel(text: string) {
  installPanelHost();
  renderCaptureScreen(captureRouteFor(stashCapture({ text })!));
}

const panel = () => screen.getByTestId('capture-panel');
const primary = () => screen.getAllByRole('button').find((button) => /^(LOOK UP|ADD GERMAN)$/.test(button.getAttribute('aria-label') ?? ''));

/** Waits until the panel has asked for the identifier and the profiles have come. */
async function tapWhileIdentifying(word: string) {
  await waitFor(() => expect(screen.getByRole('button', { name: word })).toBeTruthy());
  await waitFor(() => expect(detector.gates).toHaveLength(1));
  fireEvent.click(screen.getByRole('button', { name: word }));
  await waitFor(() => expect(panel().textContent).toContain('1 / 3'));
}

beforeAll(() => init());

freshCapturePanelPerTest();
afterEach(() => vi.restoreAllMocks());

describe('the capture panel while the language identifier loads', () => {
  it('asks for the identifier only after the frame that first draws the words', async () => {
    stubService({ profiles: PROFILES, offered: ['en', 'fr', 'de'] });
    vi.useFakeTimers();
    try {
      renderPanel(GERMAN);
      expect(screen.getByRole('button', { name: 'Zeit' })).toBeTruthy();
      // Effects and queued tasks run, but no animation frame comes.
      await act(() => vi.advanceTimersByTimeAsync(0));
      expect(detector.gates).toHaveLength(0);
      await act(() => vi.advanceTimersByTimeAsync(50));
      expect(detector.gates).toHaveLength(1);
    } finally {
      vi.useRealTimers();
    }
    // Left unloaded for the next test.
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    detector.gates.shift()?.fail(new Error('not wanted here'));
    await waitFor(() => expect(logged).toHaveBeenCalled());
  });

  it('falls back to an unknown language when the identifier cannot be fetched, so the text can still be looked up', async () => {
    const service = stubService({ profiles: PROFILES, offered: ['en', 'fr', 'de'] });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    renderPanel(GERMAN);
    await tapWhileIdentifying('Zeit');
    expect((primary() as HTMLButtonElement).disabled).toBe(true);

    detector.gates.shift()?.fail(new Error('offline'));
    await waitFor(() => expect((primary() as HTMLButtonElement).disabled).toBe(false));
    expect(logged).toHaveBeenCalledWith('[capture] the language identifier could not be loaded', expect.anything());
    expect(primary()?.getAttribute('aria-label')).toBe('LOOK UP');
    fireEvent.click(primary()!);
    await waitFor(() => expect(service.streamBodies).toHaveLength(1));
  });

  it('shows the words at once but neither looks up nor shows a state before the language is told', async () => {
    const service = stubService({ profiles: PROFILES, offered: ['en', 'fr', 'de'] });
    const labels: string[] = [];
    const observer = new MutationObserver(() => {
      const button = primary();
      if (button && !(button as HTMLButtonElement).disabled) labels.push(button.getAttribute('aria-label') ?? '');
    });
    observer.observe(document.body, { subtree: true, childList: true, attributes: true });
    renderPanel(GERMAN);
    await tapWhileIdentifying('Zeit');

    const waiting = primary() as HTMLButtonElement;
    expect(waiting.disabled).toBe(true);
    expect(panel().textContent).not.toContain(NOTICE);
    fireEvent.click(waiting);

    detector.gates.shift()?.open();
    await waitFor(() => expect((primary() as HTMLButtonElement).disabled).toBe(false));
    observer.disconnect();
    expect(primary()?.getAttribute('aria-label')).toBe('ADD GERMAN');
    expect(panel().textContent).toContain(NOTICE);
    expect(labels.every((label) => label === 'ADD GERMAN'), `usable buttons seen: ${labels.join(', ')}`).toBe(true);
    expect(service.streamBodies).toHaveLength(0);
  });
});
