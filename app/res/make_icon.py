# Draws the program's icon, app/res/wagemont.ico (a pay sheet and a coin, our own
# plain picture), at 32 and 16 pixels: a classic ICO of 32-bit images with
# their masks. Run: python3 make_icon.py wagemont.ico
# The menus' small icons come from the same script: python3 make_icon.py
# dmenu.ico tiles (four picture tiles, 351) and cmenu.ico calendar (a
# calendar page, 352).
import struct, sys
def painter(n):
    px = [[None]*n for _ in range(n)]
    k = n/32.0
    def rect(x0,y0,x1,y1,c):
        for y in range(int(y0*k), int(y1*k)):
            for x in range(int(x0*k), int(x1*k)):
                px[y][x]=c
    return px, k, rect
def picture(n):
    px, k, rect = painter(n)
    dark=(64,64,64); white=(255,255,255); blue=(30,80,160); grey=(128,128,128)
    rect(5,2,25,30,dark); rect(6,3,24,29,white)
    rect(6,6,24,10,blue)
    for y in (13,17,21): rect(8,y,20 if y==21 else 22,y+ (1 if n==32 else 2),grey)
    # the folded corner: cut off above the diagonal, the fold drawn
    fx, fy, f = int(19*k), int(2*k), int(6*k)
    for i in range(f):
        for j in range(f):
            y, x = fy+i, fx+j
            if j > i: px[y][x] = None
            elif j == i or i == f-1 and j <= i or j == 0: px[y][x] = dark
            else: px[y][x] = (200,200,200)
    cx, cy, r = 23*k, 23*k, 7.5*k
    for y in range(n):
        for x in range(n):
            d=((x+0.5-cx)**2+(y+0.5-cy)**2)**0.5
            if d<=r: px[y][x]=(176,120,0) if d>r-1.3*max(1,k*1.5) else (240,180,0)
            if d<=r*0.45 and n==32: px[y][x]=(255,214,90)
    return px
def tiles(n):
    px, k, rect = painter(n)
    for (x0, y0, c) in ((3, 3, (58, 110, 165)), (17, 3, (46, 125, 50)), (3, 17, (178, 106, 0)), (17, 17, (198, 40, 40))):
        rect(x0, y0, x0+12, y0+12, c)
    return px
def calendar(n):
    px, k, rect = painter(n)
    rect(3,4,29,29,(64,64,64)); rect(4,5,28,28,(255,255,255)); rect(4,5,28,11,(198,40,40))
    for row in range(3):
        for col in range(4):
            rect(6+col*5.5,13+row*5,9+col*5.5,16+row*5,(58,110,165) if (row, col) != (1, 2) else (198, 40, 40))
    return px
PICTURES = {'tiles': tiles, 'calendar': calendar}
def image(n):
    px=(PICTURES[sys.argv[2]] if len(sys.argv) > 2 else picture)(n)
    hdr=struct.pack('<IiiHHIIiiII',40,n,2*n,1,32,0,0,0,0,0,0)
    xor=b''; stride=((n+31)//32)*4; andm=b''
    for y in range(n-1,-1,-1):
        row=b''; bits=bytearray(stride)
        for x in range(n):
            c=px[y][x]
            if c is None:
                row+=b'\0\0\0\0'; bits[x//8]|=0x80>>(x%8)
            else:
                row+=bytes((c[2],c[1],c[0],255))
        xor+=row; andm+=bytes(bits)
    return hdr+xor+andm
imgs=[image(32),image(16)]
out=struct.pack('<HHH',0,1,len(imgs)); off=6+16*len(imgs)
for n,d in zip((32,16),imgs):
    out+=struct.pack('<BBBBHHII',n,n,0,0,1,32,len(d),off); off+=len(d)
open(sys.argv[1],'wb').write(out+b''.join(imgs))
