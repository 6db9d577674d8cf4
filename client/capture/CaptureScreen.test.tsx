import { act, cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { useLocation } from 'react-router';
import { beforeAll, describe, expect, it } from 'vitest';
import { LEARNING_PROFILES_QUERY_KEY } from '../api/account/keys';
import { useAuthStore } from '../api/auth';
import { listPendingVocabularies } from '../api/queues';
import { init } from '../i18n';
import { freshCapturePanelPerTest, installPanelHost, renderCaptureScreen } from './capturePanel.testing';
import { captureRouteFor, stashCapture } from './captureStore';
import { loadLanguageDetector } from './languageDetector';
import { DEFAULT_PROFILES, stubService } from './stubLookupService';

const TEXT = 'The persistent rumour spread quickly. Nobody knew its source.';

function LocationProbe() {
  const location = useLocation();
  return <output data-testid="location">{location.pathname + location.search}</output>;
}

const renderAt = (route: string) => renderCaptureScreen(route, <LocationProbe />);

beforeAll(async () => {
  await init();
  // The capture window prefetches the language identifier once its first screen stands.
  await loadLanguageDetector();
});

freshCapturePanelPerTest();

async function lookUpRumour() {
  await waitFor(() => expect(screen.getByRole('button', { name: 'rumour' })).toBeTruthy());
  fireEvent.click(screen.getByRole('button', { name: 'rumour' }));
  await waitFor(() => expect(screen.getByText('1 / 3')).toBeTruthy());
  fireEvent.click(screen.getByRole('button', { name: 'LOOK UP' }));
  await waitFor(() => expect(screen.getByText('a story passed around')).toBeTruthy());
}

describe('CaptureScreen in the capture panel', () => {
  it('looks up a tapped word and saves it', async () => {
    const service = stubService();
    installPanelHost();
    const entry = stashCapture({ text: TEXT, sourceUrl: 'https://www.bbc.co.uk/news/1' })!;
    // The panel knows the learner's profiles from its earlier captures.
    renderCaptureScreen(captureRouteFor(entry), <LocationProbe />, [[LEARNING_PROFILES_QUERY_KEY, DEFAULT_PROFILES]]);
    await lookUpRumour();
    expect(service.streamBodies[0]).toMatchObject({ word: 'rumour', profileId: 'p-en' });
    fireEvent.click(screen.getByRole('button', { name: 'SAVE TO QUILLO' }));
    await waitFor(() => expect(screen.getByRole('button', { name: 'SAVED TO QUILLO' })).toBeTruthy());
    expect(service.saved[0]).toMatchObject({
      lemma: 'rumour',
      sourceText: TEXT,
      captureSource: { captureSurface: 'desktop', sourceHost: 'www.bbc.co.uk', sourcePlatform: 'bbc' },
    });
  });

  it('shows a pending sync and queues the save while offline', async () => {
    stubService({ saveFails: 'network' });
    installPanelHost();
    renderAt(captureRouteFor(stashCapture({ text: TEXT })!));
    await lookUpRumour();
    fireEvent.click(screen.getByRole('button', { name: 'SAVE TO QUILLO' }));
    await waitFor(() => expect(screen.getByRole('button', { name: 'PENDING SYNC' })).toBeTruthy());
    expect(await listPendingVocabularies()).toMatchObject([{ userId: 'user-1' }]);
  });

  it('shows a refused save and lets the learner retry', async () => {
    stubService({ saveFails: 'refused' });
    installPanelHost();
    renderAt(captureRouteFor(stashCapture({ text: TEXT })!));
    await lookUpRumour();
    fireEvent.click(screen.getByRole('button', { name: 'SAVE TO QUILLO' }));
    await waitFor(() => expect(screen.getByText('This word could not be found. It may have been removed.')).toBeTruthy());
    expect((screen.getByRole('button', { name: 'SAVE TO QUILLO' }) as HTMLButtonElement).disabled).toBe(false);
  });

  it('hides the window on dismissal and leaves no text in the route', async () => {
    stubService();
    const { hide } = installPanelHost();
    renderAt(captureRouteFor(stashCapture({ text: TEXT })!));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Close' })).toBeTruthy());
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Close' })));
    expect(hide).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(screen.getByTestId('location').textContent).toBe('/capture'));
    expect(screen.getByText('No text was shared. Go back and select some text to capture a word.')).toBeTruthy();
  });

  it('says when the host handed over only the beginning of the text', async () => {
    stubService();
    installPanelHost();
    renderAt(captureRouteFor(stashCapture({ text: TEXT, shortened: true })!));
    await waitFor(() => expect(screen.getByRole('button', { name: 'rumour' })).toBeTruthy());
    expect(screen.getByText('This text was long, so only its beginning is shown.')).toBeTruthy();
    cleanup();
    renderAt(captureRouteFor(stashCapture({ text: TEXT })!));
    await waitFor(() => expect(screen.getByRole('button', { name: 'rumour' })).toBeTruthy());
    expect(screen.queryByTestId('capture-shortened')).toBeNull();
  });

  it('says that the clipboard held no readable text, and closes', async () => {
    stubService();
    const { hide } = installPanelHost();
    renderAt(captureRouteFor(stashCapture({ text: '', unreadable: true })!));
    expect(screen.getByRole('alert').textContent).toContain(
      "Quillo couldn't read any text from the clipboard. Copy some text and try again.",
    );
    expect(screen.queryByText('No text was shared. Go back and select some text to capture a word.')).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Close' })));
    expect(hide).toHaveBeenCalledTimes(1);
  });

  it('asks a signed-out learner to sign in in the main window', async () => {
    stubService();
    useAuthStore.getState().clearSession();
    const { invoke, hide } = installPanelHost();
    renderAt(captureRouteFor(stashCapture({ text: TEXT })!));
    await waitFor(() => expect(screen.getByText('Open Quillo and log in first to look up and save words from other apps.')).toBeTruthy());
    expect(screen.queryByRole('button', { name: 'LOOK UP' })).toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Sign in' })));
    expect(invoke).toHaveBeenCalledWith('focus_main_window', {});
    await waitFor(() => expect(hide).toHaveBeenCalled());
  });
});

describe('CaptureScreen outside the capture window', () => {
  it('shows the page lookup of the route\'s text, with its first word ready to look up', async () => {
    const service = stubService();
    renderAt(`/capture?text=${encodeURIComponent(TEXT)}`);
    expect(screen.getByTestId('lookup-page')).toBeTruthy();
    await waitFor(() => expect((screen.getByRole('button', { name: 'LOOK UP' }) as HTMLButtonElement).disabled).toBe(false));
    expect(screen.getByRole('button', { name: 'persistent' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'LOOK UP' }));
    await waitFor(() => expect(service.streamBodies).toHaveLength(1));
    expect(service.streamBodies[0]).toMatchObject({ word: 'persistent' });
  });
});
