import { act, screen, waitFor } from '@testing-library/react';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { init } from '../i18n';
import { freshCapturePanelPerTest, installPanelHost, renderCaptureScreen } from './capturePanel.testing';
import { captureRouteFor, stashCapture } from './captureStore';
import { stubService } from './stubLookupService';

const TEXT = 'The persistent rumour spread quickly.';

beforeAll(async () => {
  await init();
});

freshCapturePanelPerTest();

// Animation frames run when the test says: the report must wait for one.
const frames = new Map<number, FrameRequestCallback>();
let lastFrame = 0;
beforeEach(() => {
  frames.clear();
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => {
    lastFrame += 1;
    frames.set(lastFrame, callback);
    return lastFrame;
  });
  vi.stubGlobal('cancelAnimationFrame', (id: number) => frames.delete(id));
});

async function paintFrame() {
  const due = [...frames.values()];
  frames.clear();
  await act(async () => {
    for (const callback of due) callback(performance.now());
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
}

const reported = (invoke: ReturnType<typeof installPanelHost>['invoke']) =>
  invoke.mock.calls.filter(([command]) => command === 'capture_panel_painted').map(([, args]) => args);

describe('the capture panel reports a painted capture', () => {
  it('once a frame has been painted after the capture, and again for a repeated capture', async () => {
    stubService();
    const { invoke } = installPanelHost();
    renderCaptureScreen(captureRouteFor(stashCapture({ text: TEXT, serial: 4 })!));
    await waitFor(() => expect(screen.getByRole('button', { name: 'rumour' })).toBeTruthy());
    await act(async () => new Promise((resolve) => setTimeout(resolve, 0)));
    expect(reported(invoke)).toEqual([]);
    await paintFrame();
    expect(reported(invoke)).toEqual([{ serial: 4 }]);

    // The same text captured again keeps its screen, under the newer capture's number.
    act(() => void stashCapture({ text: TEXT, serial: 5 }));
    expect(reported(invoke)).toEqual([{ serial: 4 }]);
    await paintFrame();
    expect(reported(invoke)).toEqual([{ serial: 4 }, { serial: 5 }]);
  });

  it('for the clipboard-unreadable notice too, and never for a capture the host did not number', async () => {
    stubService();
    const { invoke } = installPanelHost();
    renderCaptureScreen(captureRouteFor(stashCapture({ text: '', unreadable: true, serial: 2 })!));
    await paintFrame();
    expect(reported(invoke)).toEqual([{ serial: 2 }]);

    const other = installPanelHost();
    renderCaptureScreen(captureRouteFor(stashCapture({ text: TEXT })!));
    await paintFrame();
    expect(reported(other.invoke)).toEqual([]);
  });
});
